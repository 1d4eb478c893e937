#include "platform/win32/Win32Desktop.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "os/ExecutablePath.h"
#include "os/win32/WideText.h"
#include "os/win32/WindowHandle.h"

namespace platform::win32 {
namespace {

ScreenRect FromRect(const RECT& rect) {
    return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

Win32Desktop::Win32Desktop() {
    // Deliberate: the desktop window is looked up before anything else of
    // user32. Under Wine the first pointer call of a process is clipped to
    // (0, 0) until it has been; on Windows the call is harmless.
    GetDesktopWindow();
}

std::optional<ScreenPoint> Win32Desktop::CursorPos() {
    POINT point{};
    if (!GetCursorPos(&point)) return std::nullopt;
    return ScreenPoint{point.x, point.y};
}

WindowId Win32Desktop::WindowFromPoint(ScreenPoint point) {
    return os::win32::IdFromWindow(::WindowFromPoint(POINT{point.x, point.y}));
}

std::optional<ScreenRect> Win32Desktop::ClientRect(WindowId window) {
    RECT rect{};
    if (!GetClientRect(os::win32::WindowFromId(window), &rect)) return std::nullopt;
    return FromRect(rect);
}

std::optional<ScreenRect> Win32Desktop::WindowRect(WindowId window) {
    RECT rect{};
    if (!GetWindowRect(os::win32::WindowFromId(window), &rect)) return std::nullopt;
    return FromRect(rect);
}

std::string Win32Desktop::WindowTitle(WindowId window) {
    const HWND handle = os::win32::WindowFromId(window);
    const int lengthChars = GetWindowTextLengthW(handle);
    if (lengthChars <= 0) return {};
    std::wstring title(static_cast<std::size_t>(lengthChars) + 1, L'\0');
    const int copiedChars = GetWindowTextW(handle, title.data(), lengthChars + 1);
    title.resize(static_cast<std::size_t>(std::max(copiedChars, 0)));
    return os::win32::ToUtf8(title);
}

std::string Win32Desktop::ExecutablePath() {
    return os::ExecutablePath();
}

}  // namespace platform::win32
