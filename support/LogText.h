#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace support {

// Names of the two log files, in the process's current directory.
inline constexpr const char* kRunLogFile = "运行日志.txt";
inline constexpr const char* kDebugLogFile = "调试文档.txt";

// The wall clock in seconds since 1970-01-01 UTC.
std::int64_t ReadStampClock();

// A clock reading as local time, "YYYY-MM-DD hh:mm:ss".
std::string FormatStamp(std::int64_t secondsSinceEpoch);

// "[" stamp "]：" message CR LF: the form of a line in the log box.
std::string BoxLine(std::string_view stamp, std::string_view message);

// "[" stamp "]" two spaces message CR LF: the form of a line in a log file.
std::string FileLine(std::string_view stamp, std::string_view message);

}  // namespace support
