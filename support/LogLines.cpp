/*
 * Takes log text apart again into bare messages. Both log forms go through one parser and differ
 * only in the separator after the stamp; file bytes are first decoded from GBK. One line of
 * another form rejects the whole text.
 */
#include "support/LogLines.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "os/GbkText.h"
#include "os/OpenFile.h"

namespace support {
namespace {

// "[YYYY-MM-DD hh:mm:ss": everything of a line before the stamp's "]".
constexpr std::size_t kStampEnd = 20;

std::vector<std::string> Messages(std::string_view text, std::string_view afterStamp) {
    std::vector<std::string> messages;
    std::size_t start = 0;
    // Only text closed by CR LF enters the loop, so an unfinished tail is dropped without being
    // checked.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos;
         start = end + 2) {
        const std::string_view line = text.substr(start, end - start);
        // The first separator must sit right behind the 20 characters of "[" and stamp; a later
        // one belongs to the message and is kept.
        if (line.empty() || line[0] != '[' || line.find(afterStamp) != kStampEnd) {
            throw NotALogError("not a log line: " + std::string(line));
        }
        messages.emplace_back(line.substr(kStampEnd + afterStamp.size()));
    }
    return messages;
}

}  // namespace

std::vector<std::string> FileMessages(std::string_view gbkBytes) {
    const std::optional<std::string> text = os::GbkToUtf8(gbkBytes);
    if (!text) throw NotALogError("log file is not GBK");
    return Messages(*text, "]  ");
}

std::vector<std::string> BoxMessages(std::string_view boxText) {
    return Messages(boxText, "]：");
}

std::vector<std::string> ReadFileMessages(std::string_view utf8FileName) {
    std::error_code missing;
    const os::File file = os::OpenFile(utf8FileName, os::FileMode::Read, missing);
    if (!file) return {};
    std::string bytes;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        bytes.append(chunk, got);
    }
    return FileMessages(bytes);
}

}  // namespace support
