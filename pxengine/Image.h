#pragma once

#include <cstdint>
#include <vector>

#include "pxengine/LargePages.h"

namespace pxengine {

// Pixels as an Image holds them: a full-HD picture lies on a few large pages,
// and resize() leaves new pixels unset for the caller to write.
using PixelBuffer = std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>>;

// A picture or a captured screen area: 32-bit pixels, row-major, stored as
// B, G, R, A bytes (0xAARRGGBB read as a little-endian uint32_t).
struct Image {
    int width = 0;
    int height = 0;
    PixelBuffer pixels;
    // True when the picture carries transparency worth honouring: pixels with
    // alpha 0 are then not compared. Captures never set it.
    bool hasAlpha = false;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace pxengine
