#include "support/LogFile.h"

#include <filesystem>
#include <set>
#include <string>

#include "os/GbkText.h"
#include "os/OpenFile.h"
#include "os/Utf8Path.h"
#include "support/LogTexts.h"

namespace support {

std::mutex& LogWriterMutex() {
    static std::mutex mutex;
    return mutex;
}

std::error_code WriteLogLine(const char* fileName, std::string_view utf8Line, LogFileMode mode) {
    const std::string bytes = os::Utf8ToGbk(utf8Line);
    // Deliberate: binary mode: the line carries its own CR LF and nothing may
    // be added; a text-mode stream on Windows would write CR CR LF.
    std::error_code lost;
    const os::File file = os::OpenFile(
        fileName, mode == LogFileMode::Append ? os::FileMode::Append : os::FileMode::Truncate,
        lost);
    if (!file) return lost;
    // A line that does not fit on a full disk is left out whole; the next
    // line, when there is room again, starts on a line of its own.
    os::WriteWhole(file, bytes);
    return {};
}

std::optional<std::string> LostLogFileNews(const char* fileName, const std::error_code& lost) {
    // Files by where they are, since the names are relative to the working
    // folder, which may change.
    static std::set<std::filesystem::path> told;
    std::error_code unknown;
    std::filesystem::path where = std::filesystem::absolute(os::PathFromUtf8(fileName), unknown);
    if (!lost) {
        told.erase(where);
        return std::nullopt;
    }
    if (!told.insert(std::move(where)).second) return std::nullopt;
    return std::string(logtext::kLogFileNotWritten) + fileName + "（" + lost.message() + "）";
}

}  // namespace support
