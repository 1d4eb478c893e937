#include "platform/x11/X11Desktop.h"

#include <cstdlib>
#include <string_view>

#include "os/ExecutablePath.h"
#include "platform/x11/xcb/WindowPlacement.h"

namespace platform::x11 {

X11Desktop::X11Desktop(std::unique_ptr<XcbConnection> connection)
    : m_connection(std::move(connection)) {}

std::optional<ScreenPoint> X11Desktop::CursorPos() {
    if (!m_connection) {
        return std::nullopt;
    }
    auto pointer = m_connection->Await(xcb_query_pointer(m_connection->Get(), m_connection->Root()),
                                       xcb_query_pointer_reply, "QueryPointer");
    if (!pointer) {
        return std::nullopt;
    }
    return ScreenPoint{pointer->root_x, pointer->root_y};
}

WindowId X11Desktop::WindowFromPoint(ScreenPoint point) {
    if (!m_connection) {
        return 0;
    }
    const xcb_screen_t& screen = m_connection->Screen();
    if (point.x < 0 || point.y < 0 || point.x >= screen.width_in_pixels ||
        point.y >= screen.height_in_pixels) {
        return 0;
    }
    // Each step asks which mapped child of the current window holds the
    // point, until a window has none there: that one is the deepest.
    xcb_window_t current = screen.root;
    while (true) {
        auto step = m_connection->Await(
            xcb_translate_coordinates(m_connection->Get(), screen.root, current,
                                      static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)),
            xcb_translate_coordinates_reply, "TranslateCoordinates");
        if (!step) {
            // The window went away while we descended: nothing stands there
            // that we could name reliably.
            return 0;
        }
        if (step->child == XCB_WINDOW_NONE) {
            return current;
        }
        current = step->child;
    }
}

std::optional<ScreenRect> X11Desktop::ClientRect(WindowId window) {
    if (!m_connection) {
        return std::nullopt;
    }
    auto geometry = m_connection->Await(xcb_get_geometry(m_connection->Get(), window),
                                        xcb_get_geometry_reply, "GetGeometry");
    if (!geometry) {
        return std::nullopt;
    }
    return ScreenRect{0, 0, geometry->width, geometry->height};
}

std::optional<ScreenRect> X11Desktop::WindowRect(WindowId window) {
    if (!m_connection) {
        return std::nullopt;
    }
    auto placement = QueryWindowPlacement(*m_connection, window);
    if (!placement) {
        return std::nullopt;
    }
    return ScreenRect{placement->screenX - placement->borderPx,
                      placement->screenY - placement->borderPx,
                      placement->screenX + placement->widthPx + placement->borderPx,
                      placement->screenY + placement->heightPx + placement->borderPx};
}

std::string X11Desktop::ExecutablePath() {
    return os::ExecutablePath();
}

bool X11Desktop::OnlyX11ProgramsReachable() {
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    return (sessionType != nullptr && std::string_view(sessionType) == "wayland") ||
           (waylandDisplay != nullptr && waylandDisplay[0] != '\0');
}

}  // namespace platform::x11
