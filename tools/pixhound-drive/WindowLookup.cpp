/*
 * Finds, measures, moves and closes X11 windows over one connection. The constructor interns the
 * atoms that the property reads need; FindByTitle walks the window tree, and WaitForTitle repeats
 * that walk until a match or a deadline. A window may vanish between two requests, so the single
 * lookups report a failed reply as an empty result, while interning, moving and closing throw
 * DriveError.
 */
#include "tools/pixhound-drive/WindowLookup.h"

#include <thread>
#include <vector>

#include "platform/x11/xcb/WindowPlacement.h"
#include "platform/x11/xcb/WindowProtocols.h"
#include "tools/pixhound-drive/DriveError.h"

namespace drive {

using platform::x11::XcbConnection;

// Atom() already talks to the server through m_connection, so that member has to be initialised
// before the atoms.
WindowLookup::WindowLookup(XcbConnection& connection)
    : m_connection(connection),
      m_netWmName(Atom("_NET_WM_NAME")),
      m_utf8String(Atom("UTF8_STRING")),
      m_supportingWmCheck(Atom("_NET_SUPPORTING_WM_CHECK")) {}

xcb_atom_t WindowLookup::Atom(const char* name) {
    const xcb_atom_t atom = platform::x11::InternAtom(m_connection, name);
    if (atom == XCB_ATOM_NONE) {
        throw DriveError(m_connection.LastError());
    }
    return atom;
}

std::optional<std::string> WindowLookup::TextProperty(xcb_window_t window, xcb_atom_t property,
                                                      xcb_atom_t type) {
    // Counted in 32-bit units, so at most 1024 bytes are read and a longer title comes back cut.
    constexpr std::uint32_t kLongLength = 256;
    auto reply = m_connection.Await(
        xcb_get_property(m_connection.Get(), 0, window, property, type, 0, kLongLength),
        xcb_get_property_reply, "GetProperty");
    // An unset property answers with type None and one of another type with its real type, so both
    // end here.
    if (!reply || reply->type != type) {
        return std::nullopt;
    }
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(text, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

bool WindowLookup::Viewable(xcb_window_t window) {
    auto attributes = m_connection.Await(xcb_get_window_attributes(m_connection.Get(), window),
                                         xcb_get_window_attributes_reply, "GetWindowAttributes");
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

xcb_window_t WindowLookup::FindByTitle(const std::string& title) {
    // Under a window manager the program's window is a child of a frame, so
    // the whole tree is searched. A window that goes away meanwhile is
    // passed over.
    std::vector<xcb_window_t> pending{m_connection.Root()};
    // Depth first, from a stack. The server lists children bottom to top and the last is popped
    // first, so among matching siblings the topmost wins.
    while (!pending.empty()) {
        const xcb_window_t window = pending.back();
        pending.pop_back();
        std::optional<std::string> name = TextProperty(window, m_netWmName, m_utf8String);
        // The older WM_NAME is asked for only when there is no UTF-8 name. A window with neither
        // stays nullopt, which equals no title.
        if (!name) {
            name = TextProperty(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        }
        if (name == title && Viewable(window)) {
            return window;
        }
        auto tree = m_connection.Await(xcb_query_tree(m_connection.Get(), window),
                                       xcb_query_tree_reply, "QueryTree");
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            pending.insert(pending.end(), children,
                           children + xcb_query_tree_children_length(tree.get()));
        }
    }
    return XCB_WINDOW_NONE;
}

xcb_window_t WindowLookup::WaitForTitle(const std::string& title,
                                        std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // The search comes before the look at the clock, so even a zero timeout gets one try.
        if (const xcb_window_t window = FindByTitle(title); window != XCB_WINDOW_NONE) {
            return window;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw DriveError("no window titled \"" + title + "\" came up");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::optional<QRect> WindowLookup::ClientArea(xcb_window_t window) {
    const auto placement = platform::x11::QueryWindowPlacement(m_connection, window);
    if (!placement) {
        return std::nullopt;
    }
    return QRect(placement->screenX, placement->screenY, placement->widthPx, placement->heightPx);
}

// Climbs to the ancestor directly below the root: the window manager's frame, or the window itself
// when nothing has reparented it.
std::optional<QRect> WindowLookup::Frame(xcb_window_t window) {
    while (true) {
        auto tree = m_connection.Await(xcb_query_tree(m_connection.Get(), window),
                                       xcb_query_tree_reply, "QueryTree");
        if (!tree) {
            return std::nullopt;
        }
        if (tree->parent == tree->root) {
            break;
        }
        window = tree->parent;
    }
    const auto placement = platform::x11::QueryWindowPlacement(m_connection, window);
    if (!placement) {
        return std::nullopt;
    }
    // X sizes leave the border out, so it is added on both sides: 200 x 100 at 50,60 with a border
    // of 2 becomes 204 x 104 at 48,58.
    const int border = placement->borderPx;
    return QRect(placement->screenX - border, placement->screenY - border,
                 placement->widthPx + 2 * border, placement->heightPx + 2 * border);
}

void WindowLookup::Move(xcb_window_t window, QPoint topLeft) {
    // The values follow the order of the mask bits, x before y. A negative coordinate keeps its
    // bit pattern through the cast, and the protocol reads it back as signed.
    const std::uint32_t position[] = {static_cast<std::uint32_t>(topLeft.x()),
                                      static_cast<std::uint32_t>(topLeft.y())};
    if (!m_connection.Check(
            xcb_configure_window_checked(m_connection.Get(), window,
                                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position),
            "ConfigureWindow")) {
        throw DriveError(m_connection.LastError());
    }
}

void WindowLookup::RequestClose(xcb_window_t window) {
    if (!platform::x11::RequestWindowClose(m_connection, window)) {
        throw DriveError(m_connection.LastError());
    }
}

// The type of the root window's property decides, since an unset property answers with type None.
bool WindowLookup::WindowManagerAnnounced() {
    auto reply = m_connection.Await(xcb_get_property(m_connection.Get(), 0, m_connection.Root(),
                                                     m_supportingWmCheck, XCB_ATOM_WINDOW, 0, 1),
                                    xcb_get_property_reply, "GetProperty");
    return reply && reply->type == XCB_ATOM_WINDOW;
}

}  // namespace drive
