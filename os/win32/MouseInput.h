#pragma once

#include <windows.h>

namespace os::win32 {

// Mouse input records for SendInput, for every Win32 part that moves or
// clicks the pointer (the engine's backend, the driver of the end-to-end
// runs).

// A move to a pixel of the virtual screen (every monitor), exactly there.
INPUT AbsoluteMoveInput(int screenX, int screenY);
// A button event without a move: MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP.
INPUT MouseButtonInput(DWORD flags);

}  // namespace os::win32
