#include "tests/fakes/LogLines.h"

#include <iconv.h>

#include <stdexcept>

namespace {

std::string GbkToUtf8(const std::string& gbk) {
    iconv_t cd = iconv_open("UTF-8", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    std::string out(gbk.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("log file is not GBK");
    out.resize(out.size() - outLeft);
    return out;
}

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
    return Messages(GbkToUtf8(gbkFile), "]  ");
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
