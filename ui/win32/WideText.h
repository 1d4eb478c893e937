#pragma once

#include <string>
#include <string_view>

namespace ui::win32 {

// Texts are UTF-8 inside the program and UTF-16 at the Windows calls.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

}  // namespace ui::win32
