/*
 * Taps keys through the XTEST extension and reads or sets the keyboard focus, on a connection of
 * its own. The server treats faked keys like real ones and sends them where the focus is, so a
 * test that needs a certain window to get them calls Focus before Tap.
 */
#include "tests/x11/support/TestKeyboard.h"

#include <xcb/xtest.h>

#include "platform/x11/xcb/KeyboardMapping.h"

namespace x11test {

using platform::x11::XcbConnection;

std::unique_ptr<TestKeyboard> TestKeyboard::Open(const std::string& display) {
    auto connection = XcbConnection::Open(display.c_str());
    if (!connection) return nullptr;
    return std::make_unique<TestKeyboard>(std::move(connection));
}

TestKeyboard::TestKeyboard(std::unique_ptr<XcbConnection> connection)
    : m_connection(std::move(connection)) {}

bool TestKeyboard::Tap(xcb_keysym_t keysym) {
    const xcb_keycode_t keycode = platform::x11::KeycodeOf(*m_connection, keysym);
    // Keycode 0 is no key; real X keycodes start at 8.
    if (keycode == 0) return false;
    xcb_connection_t* c = m_connection->Get();
    const auto fake = [&](std::uint8_t type) {
        // XTEST takes the time as a delay, and XCB_CURRENT_TIME is 0, so the key acts at once.
        return m_connection->Check(xcb_test_fake_input_checked(c, type, keycode, XCB_CURRENT_TIME,
                                                               XCB_WINDOW_NONE, 0, 0, 0),
                                   "XTestFakeInput");
    };
    return fake(XCB_KEY_PRESS) && fake(XCB_KEY_RELEASE);
}

std::uint16_t TestKeyboard::Modifiers() {
    auto pointer = m_connection->Await(xcb_query_pointer(m_connection->Get(), m_connection->Root()),
                                       xcb_query_pointer_reply, "QueryPointer");
    // The low eight bits are the modifiers, the higher ones the mouse buttons: Shift with button 1
    // held is 0x101 and gives 1. No reply also gives 0.
    return pointer ? pointer->mask & 0xFF : 0;
}

// The server refuses a window that is not viewable, so it must be mapped first.
bool TestKeyboard::Focus(xcb_window_t window) {
    return m_connection->Check(
        xcb_set_input_focus_checked(m_connection->Get(), XCB_INPUT_FOCUS_PARENT, window,
                                    XCB_CURRENT_TIME),
        "SetInputFocus");
}

xcb_window_t TestKeyboard::Focused() {
    auto focus = m_connection->Await(xcb_get_input_focus(m_connection->Get()),
                                     xcb_get_input_focus_reply, "GetInputFocus");
    return focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace x11test
