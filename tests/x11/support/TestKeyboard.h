#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/x11/xcb/XcbConnection.h"

namespace x11test {

// The user's keyboard, through XTest on a connection of its own, and the
// keyboard focus.
class TestKeyboard {
public:
    // Null when the display cannot be opened.
    static std::unique_ptr<TestKeyboard> Open(const std::string& display);
    explicit TestKeyboard(std::unique_ptr<platform::x11::XcbConnection> connection);

    // Presses and releases the key that gives `keysym`; true once the server
    // has made both events.
    bool Tap(xcb_keysym_t keysym);
    // The modifier state the server has now (XCB_MOD_MASK_*).
    std::uint16_t Modifiers();
    // Gives `window` the keyboard focus; true once the server has done it.
    bool Focus(xcb_window_t window);
    xcb_window_t Focused();
    platform::x11::XcbConnection& Connection() { return *m_connection; }

private:
    std::unique_ptr<platform::x11::XcbConnection> m_connection;
};

}  // namespace x11test
