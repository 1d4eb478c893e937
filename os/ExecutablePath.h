#pragma once

#include <string>

namespace os {

// The full path of the running executable in UTF-8, links resolved; empty
// when the system cannot tell.
std::string ExecutablePath();

}  // namespace os
