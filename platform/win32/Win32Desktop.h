// The desktop on Windows, for the dialog, through the user32 window queries:
// the pointer, the window at a point (hidden and disabled windows are passed
// over), a window's client and outer rectangles on the virtual screen, and its
// title as UTF-8. Every program's window is in reach. A window that is gone
// makes the query fail.
#pragma once

#include "platform/Desktop.h"

namespace platform::win32 {

class Win32Desktop : public Desktop {
public:
    Win32Desktop();

    std::optional<ScreenPoint> CursorPos() override;
    WindowId WindowFromPoint(ScreenPoint point) override;
    std::optional<ScreenRect> ClientRect(WindowId window) override;
    std::optional<ScreenRect> WindowRect(WindowId window) override;
    std::string WindowTitle(WindowId window) override;
    std::string ExecutablePath() override;
    // Windows reaches every program's window.
    bool OnlyX11ProgramsReachable() override { return false; }
};

}  // namespace platform::win32
