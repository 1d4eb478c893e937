#pragma once

#include <string>
#include <string_view>

namespace os::win32 {

// Texts are UTF-8 inside pixhound and UTF-16 at the Windows calls. A
// malformed sequence becomes U+FFFD, as the system converts it.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

}  // namespace os::win32
