/*
 * Interns atoms by name and uses two of them to build the client message that asks a window to
 * close.
 */
#include "platform/x11/xcb/WindowProtocols.h"

#include <cstdint>
#include <cstring>

namespace platform::x11 {

xcb_atom_t InternAtom(XcbConnection& connection, const char* name) {
    // The 0 lets the server create a name it lacks, so XCB_ATOM_NONE here means that the request
    // failed.
    auto reply = connection.Await(
        xcb_intern_atom(connection.Get(), 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        xcb_intern_atom_reply, "InternAtom");
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool RequestWindowClose(XcbConnection& connection, xcb_window_t window) {
    const xcb_atom_t protocols = InternAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = InternAtom(connection, "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE) return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = deleteWindow;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the event goes to the client that created the window. True means
    // the server accepted it, not that the window closed.
    return connection.Check(
        xcb_send_event_checked(connection.Get(), 0, window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&message)),
        "SendEvent");
}

}  // namespace platform::x11
