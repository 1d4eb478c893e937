#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace support {

enum class LogFileMode {
    Append,    // created when missing; every line goes to the end
    Truncate,  // created when missing, emptied when present
};

// Writes one UTF-8 line to a log file in GBK, opening and closing the file
// for this line alone so that it is on disk when the call returns. A file
// that cannot be opened, or has no room for the whole line (a full disk),
// loses this line and nothing else: it never holds a part of a line. The
// error says why the file could not be opened; it is clear when it was.
std::error_code WriteLogLine(const char* fileName, std::string_view utf8Line, LogFileMode mode);

// Deliberate: a log file that cannot be opened (read-only, a folder of its
// name) is told once, not at every line it loses, and the lines go on to
// the other channels. A full disk is not told: it passes, and the lines it
// loses are left out whole. Called under the writers' lock after each write
// to `fileName` with what WriteLogLine gave: the line that tells the file is
// lost (kLogFileNotWritten, the file's name and why), the first time since
// it was last opened; nullopt at every other call.
std::optional<std::string> LostLogFileNews(const char* fileName, const std::error_code& lost);

// Deliberate: held by each log writer for the whole of its line, so that the
// stamp, the log box and the files are updated by one writer at a time.
std::mutex& LogWriterMutex();

}  // namespace support
