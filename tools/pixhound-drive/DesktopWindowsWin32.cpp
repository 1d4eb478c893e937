// The desktop's windows on Windows: pixhound's dialog is a real dialog, so
// its controls are child windows that say where they are themselves.
#include <windows.h>

#include <thread>

#include "os/win32/WideText.h"
#include "os/win32/Win32Error.h"
#include "os/win32/WindowHandle.h"
#include "tools/pixhound-drive/DesktopWindows.h"
#include "tools/pixhound-drive/DriveError.h"

namespace drive {
namespace {

using os::win32::IdFromWindow;
using os::win32::WindowFromId;

std::optional<ScreenRect> FromRect(BOOL done, const RECT& rect) {
    if (!done) {
        return std::nullopt;
    }
    return ScreenRect{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

struct DesktopWindows::Native {};

DesktopWindows::DesktopWindows() : m_native(std::make_unique<Native>()) {
    // Under Wine without an X display there is no desktop to work on.
    if (GetDesktopWindow() == nullptr) {
        throw DriveError(os::win32::FailureText("GetDesktopWindow", GetLastError()));
    }
}

DesktopWindows::~DesktopWindows() = default;

WindowId DesktopWindows::FindByTitle(const std::string& title) {
    const std::wstring wideTitle = os::win32::ToWide(title);
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, wideTitle.c_str())) != nullptr) {
        if (IsWindowVisible(window)) {
            return IdFromWindow(window);
        }
    }
    return 0;
}

WindowId DesktopWindows::WaitForTitle(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (const WindowId window = FindByTitle(title); window != 0) {
            return window;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw DriveError("no window titled \"" + title + "\" came up");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::optional<ScreenRect> DesktopWindows::ClientArea(WindowId window) {
    const HWND handle = WindowFromId(window);
    RECT client{};
    POINT origin{0, 0};
    if (!GetClientRect(handle, &client) || !ClientToScreen(handle, &origin)) {
        return std::nullopt;
    }
    return ScreenRect{origin.x, origin.y, client.right, client.bottom};
}

std::optional<ScreenRect> DesktopWindows::Frame(WindowId window) {
    RECT rect{};
    return FromRect(GetWindowRect(WindowFromId(window), &rect), rect);
}

ScreenPoint DesktopWindows::ControlClickPoint(WindowId dialog, int controlId) {
    // Windows converted the template's dialog units itself; the control's
    // window is where it put it. A click anywhere on a button or a check box
    // (its text included) operates it.
    const HWND control = GetDlgItem(WindowFromId(dialog), controlId);
    RECT rect{};
    const auto place = FromRect(control != nullptr && GetWindowRect(control, &rect), rect);
    if (!place) {
        throw DriveError("the dialog has no control " + std::to_string(controlId) + ": " +
                         os::win32::FailureText("GetDlgItem", GetLastError()));
    }
    return place->Centre();
}

ScreenRect DesktopWindows::Screen() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void DesktopWindows::Move(WindowId window, ScreenPoint frameTopLeft) {
    if (!SetWindowPos(WindowFromId(window), nullptr, frameTopLeft.x, frameTopLeft.y, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        throw DriveError(os::win32::FailureText("SetWindowPos", GetLastError()));
    }
}

void DesktopWindows::RequestClose(WindowId window) {
    // What the close box sends.
    if (!PostMessageW(WindowFromId(window), WM_SYSCOMMAND, SC_CLOSE, 0)) {
        throw DriveError(os::win32::FailureText("PostMessage", GetLastError()));
    }
}

void DesktopWindows::WaitForWindowManager(std::chrono::milliseconds) {
    // Windows places and frames its windows itself, from the start.
}

}  // namespace drive
