/*
 * Feeds pointer and key input to the X server through its XTest extension, and sets or reads the
 * keyboard state that results. Motion, buttons and keys all pass through one helper that sends a
 * checked request, so a refusal shows up as a false result. Opening settles first that the
 * extension is there, because the other calls rely on it.
 */
#include "tests/x11/support/XTestInput.h"

#include <xcb/xtest.h>

#include "platform/x11/xcb/KeyboardMapping.h"

namespace x11test {

using platform::x11::XcbConnection;

std::unique_ptr<XTestInput> XTestInput::Open(const std::string& display) {
    auto connection = XcbConnection::Open(display.c_str());
    if (!connection) {
        return nullptr;
    }
    const xcb_query_extension_reply_t* xtest =
        xcb_get_extension_data(connection->Get(), &xcb_test_id);
    // xcb shuts down a connection that sends a request of an extension the server lacks, so this
    // is checked before any input is sent.
    if (xtest == nullptr || xtest->present == 0) {
        return nullptr;
    }
    return std::make_unique<XTestInput>(std::move(connection));
}

XTestInput::XTestInput(std::unique_ptr<XcbConnection> connection)
    : m_connection(std::move(connection)) {}

// For motion, a detail of 0 means absolute coordinates; 1 would make them relative to the pointer.
bool XTestInput::MoveTo(int screenX, int screenY) {
    return Fake(XCB_MOTION_NOTIFY, 0, screenX, screenY);
}

bool XTestInput::PressButton(int button) {
    return Fake(XCB_BUTTON_PRESS, static_cast<std::uint8_t>(button));
}

bool XTestInput::ReleaseButton(int button) {
    return Fake(XCB_BUTTON_RELEASE, static_cast<std::uint8_t>(button));
}

// Only the key itself goes down and up; no Shift or other modifier is added.
bool XTestInput::TypeKey(xcb_keysym_t keysym) {
    const xcb_keycode_t keycode = platform::x11::KeycodeOf(*m_connection, keysym);
    // X keycodes start at 8, so 0 can stand for no key.
    if (keycode == 0) {
        m_connection->RecordFailure("GetKeyboardMapping", "no key gives that keysym");
        return false;
    }
    return Fake(XCB_KEY_PRESS, keycode) && Fake(XCB_KEY_RELEASE, keycode);
}

// Finds out by trying to grab the keyboard itself. Success means that no other client had it, and
// the grab is given back at once so that this test does not hold it. No reply, or a status other
// than "already grabbed", counts as false.
bool XTestInput::KeyboardGrabbedElsewhere() {
    xcb_connection_t* c = m_connection->Get();
    auto grab = m_connection->Await(xcb_grab_keyboard(c, 0, m_connection->Root(), XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    xcb_grab_keyboard_reply, "GrabKeyboard");
    if (grab && grab->status == XCB_GRAB_STATUS_SUCCESS) {
        m_connection->Check(xcb_ungrab_keyboard_checked(c, XCB_CURRENT_TIME), "UngrabKeyboard");
        return false;
    }
    return grab && grab->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
}

// The position matters for motion only; button and key events leave it at zero. XCB_CURRENT_TIME
// asks for no delay.
bool XTestInput::Fake(std::uint8_t type, std::uint8_t detail, int screenX, int screenY) {
    return m_connection->Check(
        xcb_test_fake_input_checked(m_connection->Get(), type, detail, XCB_CURRENT_TIME,
                                    m_connection->Root(), static_cast<std::int16_t>(screenX),
                                    static_cast<std::int16_t>(screenY), 0),
        "XTestFakeInput");
}

std::uint16_t XTestInput::Modifiers() {
    auto pointer = m_connection->Await(xcb_query_pointer(m_connection->Get(), m_connection->Root()),
                                       xcb_query_pointer_reply, "QueryPointer");
    // The low eight bits are the modifiers, and pointer buttons start at 0x100: Shift with button
    // 1 held gives 0x101, which is cut to 0x01. A failed query also gives 0.
    return pointer ? pointer->mask & 0xFF : 0;
}

bool XTestInput::Focus(xcb_window_t window) {
    // The server refuses focus for a window that is not viewable, so it must be mapped first.
    return m_connection->Check(
        xcb_set_input_focus_checked(m_connection->Get(), XCB_INPUT_FOCUS_PARENT, window,
                                    XCB_CURRENT_TIME),
        "SetInputFocus");
}

xcb_window_t XTestInput::Focused() {
    auto focus = m_connection->Await(xcb_get_input_focus(m_connection->Get()),
                                     xcb_get_input_focus_reply, "GetInputFocus");
    return focus ? focus->focus : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace x11test
