#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <system_error>

namespace os::win32 {

// A system error code as callers compare it: the codes of a missing file or
// a refused access as the portable conditions (std::errc), the rest as the
// system's own.
std::error_code ErrorFromSystemCode(DWORD code);

// "<call> failed: <the system's text for code>", for messages that say why.
std::string FailureText(std::string_view call, DWORD code);

}  // namespace os::win32
