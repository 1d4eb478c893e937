#pragma once

#include <cstdint>
#include <span>

#include "pxengine/BmpLayout.h"
#include "pxengine/Image.h"

namespace pxengine {

// Whether a checked BMP holds plain 24-bit pixels right after its headers
// (no palette, no masks, one plane): what screenshots and most saved
// pictures are. Those are read here a row at a time into the picture; the
// general decoder would read them byte by byte into a buffer of its own.
bool IsPlainBmp(std::span<const std::uint8_t> file, const BmpLayout& layout);

// The opaque pixels of a plain BMP, as the general decoder gives them.
void DecodePlainBmp(std::span<const std::uint8_t> file, const BmpLayout& layout, Image& image);

}  // namespace pxengine
