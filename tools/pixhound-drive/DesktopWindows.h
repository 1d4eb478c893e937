#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tools/pixhound-drive/ScreenGeometry.h"

namespace drive {

// A window of the desktop by its id: an X window on X11, a window handle on
// Windows (32 significant bits there too), as pixhound's logs and the
// target's record write them.
using WindowId = std::uint32_t;

// The windows on the desktop the driver works on, found by their titles as a
// user finds them by looking, and the places of pixhound's controls on the
// screen. One file per system implements it (DesktopWindowsX11.cpp,
// DesktopWindowsWin32.cpp); CMake takes the one the build targets.
class DesktopWindows {
public:
    // Throws DriveError when the desktop cannot be reached.
    DesktopWindows();
    ~DesktopWindows();
    DesktopWindows(const DesktopWindows&) = delete;
    DesktopWindows& operator=(const DesktopWindows&) = delete;

    // A shown top-level window with that title, or 0.
    WindowId FindByTitle(const std::string& title);
    // Throws DriveError when none has come up within the timeout.
    WindowId WaitForTitle(const std::string& title, std::chrono::milliseconds timeout);
    // The window's inside on the screen.
    std::optional<ScreenRect> ClientArea(WindowId window);
    // The window with its frame, whoever draws it.
    std::optional<ScreenRect> Frame(WindowId window);
    // The screen point where a click operates control `controlId` of
    // pixhound's main dialog `dialog`, where the dialog shows it now. Throws
    // DriveError when the dialog has no such control or has gone away.
    ScreenPoint ControlClickPoint(WindowId dialog, int controlId);
    // The size of the screen the windows are on, from (0, 0).
    ScreenRect Screen();
    // Asks for the window's frame to be moved there, as a user drags it.
    void Move(WindowId window, ScreenPoint frameTopLeft);
    // Asks the window's program to close it, as its close box does.
    void RequestClose(WindowId window);
    // Waits until a window manager places and frames new windows; throws
    // DriveError when none comes up within the timeout.
    void WaitForWindowManager(std::chrono::milliseconds timeout);

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

}  // namespace drive
