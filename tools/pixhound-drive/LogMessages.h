#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace drive {

// The messages of one of pixhound's log files in file order, decoded from
// GBK into UTF-8, each without its "[stamp]  " and its CR LF. Empty when the
// file is not there; throws DriveError for a file that is not such a log.
std::vector<std::string> ReadLogMessages(const std::filesystem::path& file);

std::size_t CountStartingWith(const std::vector<std::string>& messages, std::string_view prefix);

}  // namespace drive
