#pragma once

#include <memory>

#include "platform/Desktop.h"
#include "platform/x11/xcb/XcbConnection.h"

namespace platform::x11 {

// The desktop as an X server shows it. Without a connection every query
// fails; the executable path needs none.
class X11Desktop : public Desktop {
public:
    explicit X11Desktop(std::unique_ptr<XcbConnection> connection);

    std::optional<ScreenPoint> CursorPos() override;
    WindowId WindowFromPoint(ScreenPoint point) override;
    std::optional<ScreenRect> ClientRect(WindowId window) override;
    std::optional<ScreenRect> WindowRect(WindowId window) override;
    std::string WindowTitle(WindowId window) override;
    std::string ExecutablePath() override;
    // Told by the environment: XDG_SESSION_TYPE=wayland, or WAYLAND_DISPLAY set.
    bool OnlyX11ProgramsReachable() override;

private:
    std::unique_ptr<XcbConnection> m_connection;
};

}  // namespace platform::x11
