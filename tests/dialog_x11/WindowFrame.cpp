/*
 * Climbs from a window to its outermost ancestor below the root, such as a window manager's frame,
 * and gives that window's screen rectangle with its border included.
 */
#include "tests/dialog_x11/WindowFrame.h"

#include <xcb/xcb.h>

#include "platform/x11/xcb/WindowPlacement.h"
#include "platform/x11/xcb/XcbConnection.h"

namespace dialogx11 {

std::optional<QRect> FrameOnScreen(const std::string& display, std::uint32_t window) {
    auto connection = platform::x11::XcbConnection::Open(display.c_str());
    if (!connection) return std::nullopt;
    xcb_window_t outermost = window;
    for (;;) {
        auto tree = connection->Await(xcb_query_tree(connection->Get(), outermost),
                                      xcb_query_tree_reply, "QueryTree");
        if (!tree) return std::nullopt;
        // A window directly under the root is the outermost one; with no window manager that may
        // be the given window itself.
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        outermost = tree->parent;
    }
    const auto placement = platform::x11::QueryWindowPlacement(*connection, outermost);
    if (!placement) return std::nullopt;
    // The border lies outside the measured area: screenX 100, a width of 300 and a border of 2
    // give a left edge of 98 and a width of 304.
    return QRect(placement->screenX - placement->borderPx, placement->screenY - placement->borderPx,
                 placement->widthPx + 2 * placement->borderPx,
                 placement->heightPx + 2 * placement->borderPx);
}

}  // namespace dialogx11
