#pragma once

#include <cstdint>
#include <vector>

namespace pxengine {

// A picture or a captured screen area: 32-bit pixels, row-major, stored as
// B, G, R, A bytes (0xAARRGGBB read as a little-endian uint32_t).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // True when the picture carries transparency worth honouring: pixels with
    // alpha 0 are then not compared. Captures never set it.
    bool hasAlpha = false;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace pxengine
