#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace drive {

// The messages of one of pixhound's log files, read by the tool's own reader
// (support/LogLines.h). Empty when the file is not there; throws DriveError
// for a file that is not such a log.
std::vector<std::string> ReadLogMessages(const std::filesystem::path& file);

std::size_t CountStartingWith(const std::vector<std::string>& messages, std::string_view prefix);

}  // namespace drive
