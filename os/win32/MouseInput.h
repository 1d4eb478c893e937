#pragma once

#include <windows.h>

namespace os::win32 {

// Mouse input records for SendInput, for every Win32 part that moves or
// clicks the pointer (the engine's backend, the driver of the end-to-end
// runs).

// A move to a pixel of the virtual screen (every monitor), exactly there,
// with the button events of `buttonFlags` (MOUSEEVENTF_LEFTDOWN, ...) made
// at that pixel in the same event.
INPUT AbsoluteMoveInput(int screenX, int screenY, DWORD buttonFlags = 0);
// A button event without a move: MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP.
INPUT MouseButtonInput(DWORD flags);

}  // namespace os::win32
