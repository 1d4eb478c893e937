#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pxengine/PixelRect.h"

namespace pxgrab {

// What the command line asks for.
struct GrabOptions {
    bool help = false;
    // Capture this window's client area instead of the screen.
    std::optional<std::uint32_t> window;
    // The window as the user gave it ("0x3a00007" or "60817415"), to name it
    // so in messages.
    std::string windowName;
    // The rectangle to cut, in the capture's coordinates (the screen's, or
    // the window's client area's); the user drags one when absent. Never
    // empty, and its far edges fit in an int.
    std::optional<pxengine::PixelRect> rect;
    std::string outputFile;
};

// The options in `args` (without the program name), or nullopt with `error`
// naming the first problem.
std::optional<GrabOptions> ParseGrabOptions(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kGrabUsage;

}  // namespace pxgrab
