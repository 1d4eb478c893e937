#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/x11/xcb/XcbConnection.h"

namespace x11test {

// Pointer and keyboard input through XTest, as a user's hand gives it, and
// the keyboard focus, on a connection of the test's own. Each call returns
// once the server has taken the input; false when it refused it (LastError
// says why).
class XTestInput {
public:
    // Null when the display cannot be opened or offers no XTest.
    static std::unique_ptr<XTestInput> Open(const std::string& display);

    explicit XTestInput(std::unique_ptr<platform::x11::XcbConnection> connection);

    bool MoveTo(int screenX, int screenY);
    bool PressButton(int button);
    bool ReleaseButton(int button);
    // A press and a release of the key that gives `keysym`; false also when
    // no key of the keyboard gives it.
    bool TypeKey(xcb_keysym_t keysym);
    // Whether another client holds the keyboard grabbed now.
    bool KeyboardGrabbedElsewhere();
    // The modifier state the server has now (XCB_MOD_MASK_*).
    std::uint16_t Modifiers();
    // Gives `window` the keyboard focus; true once the server has done it.
    bool Focus(xcb_window_t window);
    xcb_window_t Focused();
    platform::x11::XcbConnection& Connection() { return *m_connection; }
    std::string LastError() const { return m_connection->LastError(); }

private:
    bool Fake(std::uint8_t type, std::uint8_t detail, int screenX = 0, int screenY = 0);

    std::unique_ptr<platform::x11::XcbConnection> m_connection;
};

}  // namespace x11test
