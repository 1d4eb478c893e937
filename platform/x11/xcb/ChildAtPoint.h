#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

#include "platform/x11/xcb/XcbConnection.h"

namespace platform::x11 {

// Whether the screen point lies on the connection's screen.
bool PointOnScreen(const XcbConnection& connection, std::int64_t x, std::int64_t y);

// Which mapped child of `window` holds the screen point, the topmost where
// several do: XCB_WINDOW_NONE when none does, nullopt when the request
// failed (the window went away). One step of a walk down the stack of
// windows at a point; the point must lie on the screen.
std::optional<xcb_window_t> ChildAtPoint(XcbConnection& connection, xcb_window_t window,
                                         std::int64_t x, std::int64_t y);

}  // namespace platform::x11
