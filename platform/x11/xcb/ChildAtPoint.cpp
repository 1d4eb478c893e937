/*
 * Finds the child under a point by translating root coordinates into a window, a request whose
 * reply also names that child. PointOnScreen has to pass first, because the casts keep only 16
 * bits: 65636 would become 100.
 */
#include "platform/x11/xcb/ChildAtPoint.h"

namespace platform::x11 {

bool PointOnScreen(const XcbConnection& connection, std::int64_t x, std::int64_t y) {
    const xcb_screen_t& screen = connection.Screen();
    return x >= 0 && y >= 0 && x < screen.width_in_pixels && y < screen.height_in_pixels;
}

std::optional<xcb_window_t> ChildAtPoint(XcbConnection& connection, xcb_window_t window,
                                         std::int64_t x, std::int64_t y) {
    auto reply = connection.Await(
        xcb_translate_coordinates(connection.Get(), connection.Root(), window,
                                  static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)),
        xcb_translate_coordinates_reply, "TranslateCoordinates");
    if (!reply) return std::nullopt;
    return reply->child;
}

}  // namespace platform::x11
