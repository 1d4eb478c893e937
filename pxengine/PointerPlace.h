#pragma once

namespace pxengine {

// A pixel of the screen (every monitor); left of or above the first monitor
// the coordinates can be negative.
struct ScreenPoint {
    int x = 0;
    int y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

// A pixel in the engine's coordinates: the screen's while no window is
// bound, the bound window's client area's once one is.
struct EnginePoint {
    int x = 0;
    int y = 0;

    bool operator==(const EnginePoint&) const = default;
};

// Where the pointer stands, on the screen and in the engine's coordinates.
struct PointerPlace {
    ScreenPoint onScreen;
    EnginePoint inEngine;

    bool operator==(const PointerPlace&) const = default;
};

}  // namespace pxengine
