/*
 * Makes a visible window, asks Windows to bring it to the front and serves messages until it is
 * there; after five seconds it is returned even if it is not.
 */
#include "tests/win32/ActiveWindow.h"

#include "tests/win32/PumpUntil.h"

namespace win32test {

os::win32::OwnedWindow ActiveOtherWindow() {
    os::win32::OwnedWindow window(CreateWindowExW(0, L"STATIC", L"another program",
                                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 240,
                                                  120, nullptr, nullptr, nullptr, nullptr));
    if (window) {
        SetForegroundWindow(window.get());
        PumpUntil([&] { return GetForegroundWindow() == window.get(); }, 5000);
    }
    return window;
}

}  // namespace win32test
