#include "os/win32/MouseInput.h"

#include <algorithm>

namespace os::win32 {
namespace {

// Absolute input is given in 1/65536 of the virtual screen; the system
// finds the pixel by scaling back and dropping the fraction, so the smallest
// value that scales back into the pixel lands exactly on it.
LONG Normalised(int offsetPx, int extentPx) {
    if (extentPx <= 0) return 0;
    const long long scaled = static_cast<long long>(offsetPx) * 65536 + extentPx - 1;
    return static_cast<LONG>(std::clamp<long long>(scaled / extentPx, 0, 65535));
}

INPUT MouseEvent(DWORD flags, LONG dx, LONG dy) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.dwFlags = flags;
    return input;
}

}  // namespace

VirtualScreen CurrentVirtualScreen() {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

INPUT AbsoluteMoveInput(int screenX, int screenY, DWORD buttonFlags) {
    return AbsoluteMoveInput(screenX, screenY, CurrentVirtualScreen(), buttonFlags);
}

INPUT AbsoluteMoveInput(int screenX, int screenY, const VirtualScreen& screen, DWORD buttonFlags) {
    return MouseEvent(
        MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttonFlags,
        Normalised(screenX - screen.x, screen.widthPx),
        Normalised(screenY - screen.y, screen.heightPx));
}

INPUT MouseButtonInput(DWORD flags) {
    return MouseEvent(flags, 0, 0);
}

}  // namespace os::win32
