/*
 * Sends the close request over an X connection opened for this one call; without a connection the
 * result is false.
 */
#include "tests/dialog_x11/CloseBox.h"

#include "platform/x11/xcb/WindowProtocols.h"
#include "platform/x11/xcb/XcbConnection.h"

namespace dialogx11 {

bool PressCloseBox(const std::string& display, std::uint32_t window) {
    auto connection = platform::x11::XcbConnection::Open(display.c_str());
    return connection && platform::x11::RequestWindowClose(*connection, window);
}

}  // namespace dialogx11
