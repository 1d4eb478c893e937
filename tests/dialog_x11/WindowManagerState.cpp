/*
 * Asks the X server, over a connection opened anew for each call, for a window's WM_STATE and then
 * its map state; any failed step reads as not shown.
 */
#include "tests/dialog_x11/WindowManagerState.h"

#include <xcb/xcb.h>

#include <cstring>

#include "platform/x11/xcb/XcbConnection.h"

namespace dialogx11 {
namespace {

constexpr std::uint32_t kNormalState = 1;

}  // namespace

bool ShownByWindowManager(const std::string& display, std::uint32_t window) {
    auto connection = platform::x11::XcbConnection::Open(display.c_str());
    if (!connection) return false;
    xcb_connection_t* c = connection->Get();
    constexpr const char* kWmState = "WM_STATE";
    // Only-if-exists is set: where no client has interned the name, the reply holds XCB_ATOM_NONE.
    auto atom = connection->Await(
        xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(kWmState)), kWmState),
        xcb_intern_atom_reply, "InternAtom");
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    auto state = connection->Await(xcb_get_property(c, 0, window, atom->atom, atom->atom, 0, 1),
                                   xcb_get_property_reply, "GetProperty");
    // A property that is absent or of another type still gives a reply, with a value length of 0.
    if (!state || xcb_get_property_value_length(state.get()) < 4) return false;
    std::uint32_t value = 0;
    std::memcpy(&value, xcb_get_property_value(state.get()), sizeof value);
    auto attributes = connection->Await(xcb_get_window_attributes(c, window),
                                        xcb_get_window_attributes_reply, "GetWindowAttributes");
    // Viewable needs every ancestor mapped too, so a window mapped inside a still unmapped frame
    // gives false.
    return value == kNormalState && attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace dialogx11
