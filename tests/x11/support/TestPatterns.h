#pragma once

#include <cstdint>

#include "pxengine/Image.h"

namespace x11test {

// Opaque pixels of pseudo-random colours: no two nearby areas look alike,
// so a picture cut out of it is found at one place only.
pxengine::Image NoiseImage(int widthPx, int heightPx, std::uint32_t seed);

// The part of `image` at (x, y) of the given size.
pxengine::Image Crop(const pxengine::Image& image, int x, int y, int widthPx, int heightPx);

// Writes `picture` into `image` with its top-left corner at (x, y).
void Paste(const pxengine::Image& picture, int x, int y, pxengine::Image& image);

}  // namespace x11test
