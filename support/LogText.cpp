/*
 * Builds the stamped lines of the log box and the log files from a clock reading, a stamp text and
 * a message, each passed in by the caller.
 */
#include "support/LogText.h"

#include <ctime>

#include "os/LocalTime.h"

namespace support {

std::int64_t ReadStampClock() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::string FormatStamp(std::int64_t secondsSinceEpoch) {
    const std::tm local = os::LocalTime(secondsSinceEpoch);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

std::string BoxLine(std::string_view stamp, std::string_view message) {
    std::string line;
    // Room for the 7 bytes added in UTF-8: "[", "]", three for the full-width colon, CR and LF.
    line.reserve(stamp.size() + message.size() + 8);
    line.append("[").append(stamp).append("]：").append(message).append("\r\n");
    return line;
}

std::string FileLine(std::string_view stamp, std::string_view message) {
    std::string line;
    line.reserve(stamp.size() + message.size() + 6);
    line.append("[").append(stamp).append("]  ").append(message).append("\r\n");
    return line;
}

}  // namespace support
