/*
 * Reads a log file into its messages and counts those with a given prefix, so that a caller can
 * notice a new line by comparing two counts.
 */
#include "tools/pixhound-drive/LogMessages.h"

#include <algorithm>

#include "os/Utf8Path.h"
#include "support/LogLines.h"
#include "tools/pixhound-drive/DriveError.h"

namespace drive {

std::vector<std::string> ReadLogMessages(const std::filesystem::path& file) {
    try {
        return support::ReadFileMessages(os::Utf8FromPath(file));
    } catch (const support::NotALogError& error) {
        // Only NotALogError is translated, with the path put in front.
        throw DriveError(os::Utf8FromPath(file) + ": " + error.what());
    }
}

std::size_t CountStartingWith(const std::vector<std::string>& messages, std::string_view prefix) {
    return static_cast<std::size_t>(std::ranges::count_if(
        messages, [&](const std::string& message) { return message.starts_with(prefix); }));
}

}  // namespace drive
