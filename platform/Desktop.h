#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A native window id; 0 means none. Ids travel through the tool as signed
// 32-bit numbers, which X11 ids (29 bits) always fit.
using WindowId = std::uint32_t;

// Desktop services the dialog uses directly, without the automation engine.
// Every query fails softly: a vanished window or a lost server gives nullopt.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual std::optional<ScreenPoint> CursorPos() = 0;
    // The deepest viewable window at a screen point, or 0.
    virtual WindowId WindowFromPoint(ScreenPoint point) = 0;
    // (0, 0, width, height) of the window's client area.
    virtual std::optional<ScreenRect> ClientRect(WindowId window) = 0;
    // The window's outer rectangle in screen coordinates, border included.
    virtual std::optional<ScreenRect> WindowRect(WindowId window) = 0;
    // The window's title in UTF-8; empty when it has none or is gone.
    virtual std::string WindowTitle(WindowId window) = 0;
    // Full path of the running executable, or empty when it cannot be read.
    virtual std::string ExecutablePath() = 0;
    // Whether the session shows programs this desktop cannot reach: under a
    // Wayland session only X11 programs (through XWayland) can be bound and
    // clicked.
    virtual bool OnlyX11ProgramsReachable() = 0;
};

}  // namespace platform
