#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pxengine/Image.h"
#include "pxengine/PointerPlace.h"

namespace pxengine {

// A rectangle of screen pixels: origin and size.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the engine needs from the windowing system. Every call fails softly
// (nullopt, false or 0): the bound window can vanish at any moment.
class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;

    // The whole screen, every monitor: its origin is (0, 0) unless a monitor
    // lies left of or above the first one.
    virtual std::optional<ScreenArea> ScreenBounds() = 0;
    // The window's client area (border excluded) in screen coordinates.
    virtual std::optional<ScreenArea> ClientAreaOnScreen(std::uint32_t window) = 0;
    // What the screen shows in `area`, into `image`, whose buffer is reused.
    virtual bool Capture(const ScreenArea& area, Image& image) = 0;
    virtual bool MovePointer(int screenX, int screenY) = 0;
    // A press and a release of the left button where the pointer stands.
    virtual bool ClickLeft() = 0;
    // The application window the user points at, or 0.
    virtual std::uint32_t ApplicationWindowAtPointer() = 0;
    virtual std::optional<ScreenPoint> PointerPosition() = 0;
    // Whether the window, or a window inside it, is what the screen shows at
    // the point: false where another window covers it there, or the point
    // is off the window.
    virtual bool WindowShowsAt(std::uint32_t window, ScreenPoint point) = 0;
    // The last failure as "<call> failed: <reason>", empty while none; for
    // messages that say why a call above failed.
    virtual std::string LastError() const = 0;
};

}  // namespace pxengine
