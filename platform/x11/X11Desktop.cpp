/*
 * Answers the window and pointer queries with round trips to the X server over one owned
 * connection. Without a connection, or when a needed reply fails, a query yields nullopt, window 0
 * or an empty title. WindowFromPoint descends the window tree through ChildAtPoint, and the ids it
 * returns can be passed to the rectangle and title queries. ExecutablePath and
 * OnlyX11ProgramsReachable do not touch the connection.
 */
#include "platform/x11/X11Desktop.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "os/ExecutablePath.h"
#include "platform/x11/xcb/ChildAtPoint.h"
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
    // The bounds check comes before the walk because ChildAtPoint narrows the coordinates to 16
    // bits. The result 0 stands for no window.
    if (!m_connection || !PointOnScreen(*m_connection, point.x, point.y)) {
        return 0;
    }
    // Each step asks which mapped child of the current window holds the
    // point, until a window has none there: that one is the deepest.
    xcb_window_t current = m_connection->Root();
    while (true) {
        const std::optional<xcb_window_t> child =
            ChildAtPoint(*m_connection, current, point.x, point.y);
        if (!child) {
            // The window went away while we descended: nothing stands there
            // that we could name reliably.
            return 0;
        }
        if (*child == XCB_WINDOW_NONE) {
            // The point stays in root coordinates at every level, as ChildAtPoint translates from
            // the root each time. If the root has no child there, the root itself is returned.
            return current;
        }
        current = *child;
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
    // The origin is the window's own corner, so only the size carries information; X geometry
    // leaves the border out of it.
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
    // The placement describes the area inside the border, so the border is added on each side:
    // with screenX 100, widthPx 300 and borderPx 2 the rectangle runs from 98 to 402.
    return ScreenRect{placement->screenX - placement->borderPx,
                      placement->screenY - placement->borderPx,
                      placement->screenX + placement->widthPx + placement->borderPx,
                      placement->screenY + placement->heightPx + placement->borderPx};
}

std::string X11Desktop::WindowTitle(WindowId window) {
    if (!m_connection) {
        return {};
    }
    // The title a window manager shows: the UTF-8 one where the program set
    // it, else the older one, which is Latin-1 and taken as such only where
    // it is ASCII.
    xcb_connection_t* c = m_connection->Get();
    const auto intern = [&](std::string_view name) -> xcb_atom_t {
        auto atom = m_connection->Await(
            xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            xcb_intern_atom_reply, "InternAtom");
        return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    };
    const auto text = [&](xcb_atom_t property, xcb_atom_t type) -> std::string {
        // As a property type, 0 would mean any type to GetProperty, so a failed intern must stop
        // here.
        if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE) return {};
        // GetProperty counts this length in 32-bit units, so at most 1024 bytes of a title are
        // read.
        constexpr std::uint32_t kLongestTitleWords = 256;
        auto reply = m_connection->Await(
            xcb_get_property(c, 0, window, property, type, 0, kLongestTitleWords),
            xcb_get_property_reply, "GetProperty");
        // A missing property still gets a reply, with format 0; title text comes in 8-bit units.
        if (!reply || reply->format != 8) return {};
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return std::string(bytes,
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    };
    std::string title = text(intern("_NET_WM_NAME"), intern("UTF8_STRING"));
    if (title.empty()) {
        title = text(XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (std::ranges::any_of(title, [](char ch) { return (ch & 0x80) != 0; })) title.clear();
    }
    return title;
}

std::string X11Desktop::ExecutablePath() {
    return os::ExecutablePath();
}

bool X11Desktop::OnlyX11ProgramsReachable() {
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
    // An empty WAYLAND_DISPLAY counts as unset.
    return (sessionType != nullptr && std::string_view(sessionType) == "wayland") ||
           (waylandDisplay != nullptr && waylandDisplay[0] != '\0');
}

}  // namespace platform::x11
