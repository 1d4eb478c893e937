// The desktop on an X server, for the dialog: the pointer, the deepest mapped
// window at a point, a window's rectangles (the outer one is the X window's
// own with its border, not a window manager's frame) and its title
// (_NET_WM_NAME, else WM_NAME where it is ASCII). A Wayland session, whose own
// programs' windows are out of reach, is told by the environment alone. A
// window that is gone, or no connection at all, makes the query fail.
#pragma once

#include <memory>

#include "platform/Desktop.h"
#include "platform/x11/xcb/XcbConnection.h"

namespace platform::x11 {

// The executable path needs no connection.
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
