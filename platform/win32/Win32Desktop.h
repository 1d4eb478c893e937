#pragma once

#include "platform/Desktop.h"

namespace platform::win32 {

// The desktop as Windows shows it, through the user32 window queries.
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
