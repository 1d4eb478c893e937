#pragma once

#include <cstdint>

#include "pxengine/Image.h"

namespace pxtest {

pxengine::Image Filled(int widthPx, int heightPx, std::uint32_t pixel);
// Opaque pixels of random colours: no two areas of a few pixels look alike.
pxengine::Image Noise(int widthPx, int heightPx, std::uint32_t seed);
pxengine::Image Crop(const pxengine::Image& image, int x, int y, int widthPx, int heightPx);
void Paste(pxengine::Image& image, const pxengine::Image& piece, int x, int y);

}  // namespace pxtest
