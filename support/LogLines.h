#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reads back what the log writers (LogFile.h, LogText.h) write: for the
// tools that watch the logs and for the tests.
namespace support {

// Text that is not lines of the writers' forms.
class NotALogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The messages of a log file's lines in file order, decoded from GBK into
// UTF-8, each without its "[stamp]  " and its CR LF. A last line without its
// CR LF is still being written and is left for the next read. Throws
// NotALogError for bytes that are not GBK or a line of another form.
std::vector<std::string> FileMessages(std::string_view gbkBytes);

// The messages of the log box's lines, top first, each without "[stamp]：".
std::vector<std::string> BoxMessages(std::string_view boxText);

// FileMessages of the file with this UTF-8 name; empty when there is none.
std::vector<std::string> ReadFileMessages(std::string_view utf8FileName);

}  // namespace support
