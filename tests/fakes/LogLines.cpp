#include "tests/fakes/LogLines.h"

#include <optional>
#include <stdexcept>

#include "os/GbkText.h"

namespace {

std::vector<std::string> Messages(const std::string& text, const std::string& afterStamp) {
    std::vector<std::string> messages;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = text.substr(start, end - start);
        const std::size_t body = line.find(afterStamp);
        if (line.empty() || line[0] != '[' || body != 20) {
            throw std::runtime_error("not a log line: " + line);
        }
        messages.push_back(line.substr(body + afterStamp.size()));
    }
    return messages;
}

}  // namespace

std::vector<std::string> FileMessages(const std::string& gbkFile) {
    const std::optional<std::string> text = os::GbkToUtf8(gbkFile);
    if (!text) throw std::runtime_error("log file is not GBK");
    return Messages(*text, "]  ");
}

std::vector<std::string> BoxMessages(const std::string& boxText) {
    return Messages(boxText, "]：");
}
