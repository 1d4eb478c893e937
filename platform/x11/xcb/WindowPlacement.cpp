/*
 * Measures a window by pairing its size and border with its origin translated to root coordinates,
 * since the geometry's own position is relative to the parent window.
 */
#include "platform/x11/xcb/WindowPlacement.h"

namespace platform::x11 {

std::optional<WindowPlacement> QueryWindowPlacement(XcbConnection& connection,
                                                    xcb_window_t window) {
    // Both requests go out before either reply is awaited: one round trip.
    xcb_connection_t* c = connection.Get();
    auto geometryCookie = xcb_get_geometry(c, window);
    auto originCookie = xcb_translate_coordinates(c, window, connection.Root(), 0, 0);
    auto geometry = connection.Await(geometryCookie, xcb_get_geometry_reply, "GetGeometry");
    auto origin =
        connection.Await(originCookie, xcb_translate_coordinates_reply, "TranslateCoordinates");
    // Tested only once both are awaited, so a failed first request leaves no second reply unread.
    if (!geometry || !origin) {
        return std::nullopt;
    }
    return WindowPlacement{origin->dst_x, origin->dst_y, geometry->width, geometry->height,
                           geometry->border_width};
}

}  // namespace platform::x11
