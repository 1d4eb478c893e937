#pragma once

#include <cstdint>
#include <string>

namespace dialogx11 {

// Whether a window manager has taken the window on and shows it: it has
// marked the window as in the normal state (WM_STATE) and the window, inside
// the manager's frame, is viewable. Until then a click may go to the
// manager or nowhere.
bool ShownByWindowManager(const std::string& display, std::uint32_t window);

}  // namespace dialogx11
