#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "platform/x11/xcb/XcbConnection.h"

namespace platform::x11 {

// One passive grab of a key with one set of modifiers on the root window,
// given back when it goes.
class KeyGrab {
public:
    // Grabs and checks the grab; Held() is false when the server refused it
    // (BadAccess: another client holds the key with these modifiers).
    KeyGrab(XcbConnection& connection, xcb_keycode_t keycode, std::uint16_t modifiers);
    ~KeyGrab();
    KeyGrab(KeyGrab&& other) noexcept;
    KeyGrab& operator=(KeyGrab&&) = delete;
    KeyGrab(const KeyGrab&) = delete;
    KeyGrab& operator=(const KeyGrab&) = delete;

    bool Held() const { return m_connection != nullptr; }

private:
    XcbConnection* m_connection;
    xcb_keycode_t m_keycode;
    std::uint16_t m_modifiers;
};

}  // namespace platform::x11
