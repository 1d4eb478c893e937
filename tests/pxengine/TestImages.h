#pragma once

#include <cstdint>
#include <string>

#include "pxengine/Image.h"

namespace pxtest {

pxengine::Image Filled(int widthPx, int heightPx, std::uint32_t pixel);
// Opaque pixels of random colours: no two areas of a few pixels look alike.
pxengine::Image Noise(int widthPx, int heightPx, std::uint32_t seed);
pxengine::Image Crop(const pxengine::Image& image, int x, int y, int widthPx, int heightPx);
void Paste(pxengine::Image& image, const pxengine::Image& piece, int x, int y);
// Where `picture` first differs in colour (alpha aside) from the part of
// `image` at (x, y), the part wholly inside it: "at X,Y of the picture:
// RRGGBB, not RRGGBB"; empty when they are the same.
std::string DifferenceFromPart(const pxengine::Image& picture, const pxengine::Image& image, int x,
                               int y);

}  // namespace pxtest
