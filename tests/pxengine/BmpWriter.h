#pragma once

#include <cstdint>
#include <vector>

#include "pxengine/Image.h"

namespace pxtest {

// How a test BMP is laid out. Palette depths (1, 4, 8) take the picture's
// colours as the palette; 16 and 32 bits pack the channels by the masks.
struct BmpFormat {
    int bitsPerPixel = 24;
    bool topDown = false;
    bool bitfields = false;
    std::uint32_t infoHeaderBytes = 40;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    std::uint32_t alphaMask = 0;
};

// The BMP file for `image` (BGRA pixels) in `format`.
std::vector<std::uint8_t> WriteBmp(const pxengine::Image& image, const BmpFormat& format);

}  // namespace pxtest
