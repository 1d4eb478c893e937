#pragma once

#include <windows.h>

namespace os::win32 {

// Mouse input records for SendInput, for every Win32 part that moves or
// clicks the pointer (the engine's backend, the driver of the end-to-end
// runs).

// The virtual screen, every monitor: its origin is left of or above (0, 0)
// where a monitor lies left of or above the primary one.
struct VirtualScreen {
    int x = 0;
    int y = 0;
    int widthPx = 0;
    int heightPx = 0;
};
// As the system's metrics give it now (SM_XVIRTUALSCREEN ...).
VirtualScreen CurrentVirtualScreen();

// A move to a pixel of the virtual screen (every monitor), exactly there,
// with the button events of `buttonFlags` (MOUSEEVENTF_LEFTDOWN, ...) made
// at that pixel in the same event.
INPUT AbsoluteMoveInput(int screenX, int screenY, DWORD buttonFlags = 0);
// The same on the virtual screen given, whatever the monitors are now.
INPUT AbsoluteMoveInput(int screenX, int screenY, const VirtualScreen& screen,
                        DWORD buttonFlags = 0);
// A button event without a move: MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP.
INPUT MouseButtonInput(DWORD flags);

}  // namespace os::win32
