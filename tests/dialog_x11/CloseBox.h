#pragma once

#include <cstdint>
#include <string>

namespace dialogx11 {

// Does what the close box in a window's frame does: asks the window's
// program, through the X server, to close it (WM_DELETE_WINDOW). False when
// the request could not be sent.
bool PressCloseBox(const std::string& display, std::uint32_t window);

}  // namespace dialogx11
