#pragma once

#include <mutex>
#include <string_view>

namespace support {

enum class LogFileMode {
    Append,    // created when missing; every line goes to the end
    Truncate,  // created when missing, emptied when present
};

// Writes one UTF-8 line to a log file in GBK, opening and closing the file
// for this line alone so that it is on disk when the call returns. A file
// that cannot be opened, or has no room for the whole line (a full disk),
// loses this line and nothing else: it never holds a part of a line.
void WriteLogLine(const char* fileName, std::string_view utf8Line, LogFileMode mode);

// Deliberate: held by each log writer for the whole of its line, so that the
// stamp, the log box and the files are updated by one writer at a time.
std::mutex& LogWriterMutex();

}  // namespace support
