#include "support/LogFile.h"

#include <string>
#include <system_error>

#include "os/GbkText.h"
#include "os/OpenFile.h"

namespace support {

std::mutex& LogWriterMutex() {
    static std::mutex mutex;
    return mutex;
}

void WriteLogLine(const char* fileName, std::string_view utf8Line, LogFileMode mode) {
    const std::string bytes = os::Utf8ToGbk(utf8Line);
    // Deliberate: binary mode: the line carries its own CR LF and nothing may
    // be added; a text-mode stream on Windows would write CR CR LF.
    std::error_code lost;
    const os::File file = os::OpenFile(
        fileName, mode == LogFileMode::Append ? os::FileMode::Append : os::FileMode::Truncate,
        lost);
    if (!file) return;
    // A line that does not fit on a full disk is left out whole; the next
    // line, when there is room again, starts on a line of its own.
    os::WriteWhole(file, bytes);
}

}  // namespace support
