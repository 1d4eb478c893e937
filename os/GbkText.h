#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// Encodes UTF-8 text in code page 936 (GBK), the encoding of the log files.
// A character GBK has no code for, or a malformed UTF-8 sequence, becomes '?'
// so that the rest of the line is still written.
std::string Utf8ToGbk(std::string_view utf8);

// Decodes GBK bytes to UTF-8, as a log file is read back; nullopt when the
// bytes are not GBK.
std::optional<std::string> GbkToUtf8(std::string_view gbk);

}  // namespace os
