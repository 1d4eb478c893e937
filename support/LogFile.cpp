#include "support/LogFile.h"

#include <cstdio>
#include <memory>

#include "support/GbkText.h"

namespace support {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::mutex& LogWriterMutex() {
    static std::mutex mutex;
    return mutex;
}

void WriteLogLine(const char* fileName, std::string_view utf8Line, LogFileMode mode) {
    const std::string bytes = Utf8ToGbk(utf8Line);
    // Binary mode: the line carries its own CR LF and nothing may be added.
    const std::unique_ptr<std::FILE, FileCloser> file(
        std::fopen(fileName, mode == LogFileMode::Append ? "ab" : "wb"));
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
}

}  // namespace support
