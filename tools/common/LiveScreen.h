#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pxengine/Image.h"
#include "pxengine/PixelRect.h"

namespace pxtools {

// Pixels the screen showed, and where their top-left corner lies: in the
// coordinates the tools speak (the screen's, or the window's client area's)
// and on the screen.
struct LiveCapture {
    pxengine::Image image;
    int originX = 0;
    int originY = 0;
    int screenX = 0;
    int screenY = 0;
};

// What the screen shows of `requested` (all of it when absent), in screen
// coordinates, or in client coordinates of `window` when one is given. Only
// the part on the screen can be captured; an area wholly off it gives an
// empty image. Nullopt with `error` when there is no display, no such window
// (named `windowName` when given, as the user wrote it), or the capture fails.
std::optional<LiveCapture> CaptureLiveScreen(std::optional<std::uint32_t> window,
                                             std::optional<pxengine::PixelRect> requested,
                                             std::string& error,
                                             const std::string& windowName = {});

}  // namespace pxtools
