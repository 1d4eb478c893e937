#pragma once

#include <windows.h>

namespace os::win32 {

// The object a window of a class of one's own belongs to: handed to
// CreateWindowExW as the creation parameter and kept in the window's user
// data from WM_NCCREATE on, for the window procedure to reach. Null for the
// messages before that one.
template <class Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace os::win32
