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

std::vector<std::string> BindDebugLines(std::int64_t engineWindow, std::int64_t measuredWindow,
                                        int right, int bottom) {
    return {"绑定窗口完毕",
            "窗口句柄：" + std::to_string(engineWindow),
            "窗口句柄：" + std::to_string(measuredWindow),
            "窗口左上X坐标：0",
            "窗口左上Y坐标：0",
            "窗口右上X坐标：" + std::to_string(right),
            "窗口右上Y坐标：" + std::to_string(bottom)};
}
