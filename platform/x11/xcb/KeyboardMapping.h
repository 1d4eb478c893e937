#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "platform/x11/xcb/XcbConnection.h"

namespace platform::x11 {

// The keysyms of function key F1 (F2 to F35 follow it) and of NumLock, as the
// X protocol numbers them.
inline constexpr xcb_keysym_t kF1Keysym = 0xFFBE;
inline constexpr xcb_keysym_t kNumLockKeysym = 0xFF7F;

// The keycode that gives `keysym` in the keyboard's mapping, a key's own
// keysym before those it gives with modifiers; 0 when no key gives it.
xcb_keycode_t KeycodeOf(XcbConnection& connection, xcb_keysym_t keysym);
// The modifier bit that NumLock sets in the keyboard's modifier mapping,
// whichever it is; 0 when no modifier carries it.
std::uint16_t NumLockMask(XcbConnection& connection);

}  // namespace platform::x11
