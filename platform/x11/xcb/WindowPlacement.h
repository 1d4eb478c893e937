#pragma once

#include <xcb/xcb.h>

#include <optional>

#include "platform/x11/xcb/XcbConnection.h"

namespace platform::x11 {

// Where a window's inside (its client area on X11) lies on the screen, and
// the width of the border drawn around it.
struct WindowPlacement {
    int screenX = 0;
    int screenY = 0;
    int widthPx = 0;
    int heightPx = 0;
    int borderPx = 0;
};

// Nullopt when the window does not exist (any more).
std::optional<WindowPlacement> QueryWindowPlacement(XcbConnection& connection, xcb_window_t window);

}  // namespace platform::x11
