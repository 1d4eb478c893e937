#include "platform/x11/KeyGrab.h"

#include <utility>

namespace platform::x11 {

KeyGrab::KeyGrab(XcbConnection& connection, xcb_keycode_t keycode, std::uint16_t modifiers)
    : m_connection(&connection), m_keycode(keycode), m_modifiers(modifiers) {
    // Asynchronous both ways: the key is reported to pixhound and nothing
    // else on the display freezes while it is down.
    const xcb_void_cookie_t grab =
        xcb_grab_key_checked(connection.Get(), 1, connection.Root(), modifiers, keycode,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    if (!connection.Check(grab, "GrabKey")) m_connection = nullptr;
}

KeyGrab::KeyGrab(KeyGrab&& other) noexcept
    : m_connection(std::exchange(other.m_connection, nullptr)),
      m_keycode(other.m_keycode),
      m_modifiers(other.m_modifiers) {}

KeyGrab::~KeyGrab() {
    if (m_connection == nullptr) return;
    m_connection->Check(
        xcb_ungrab_key_checked(m_connection->Get(), m_keycode, m_connection->Root(), m_modifiers),
        "UngrabKey");
}

}  // namespace platform::x11
