#pragma once

#include <windows.h>

#include <cstdint>

namespace os::win32 {

// Window ids travel through pixhound as 32-bit values. That loses nothing:
// a window handle has 32 significant bits on 64-bit Windows too, so that
// 32-bit and 64-bit programs can pass handles to each other; the system
// widens one by sign extension, as done here.
inline HWND WindowFromId(std::uint32_t id) {
    return static_cast<HWND>(LongToHandle(static_cast<LONG>(id)));
}

inline std::uint32_t IdFromWindow(HWND window) {
    return static_cast<std::uint32_t>(HandleToULong(window));
}

}  // namespace os::win32
