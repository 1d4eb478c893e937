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
// A 40 x 16 button as toolkits draw a row of them: white face, dark frame and
// a 14 x 6 label of noise seeded by `label`. Two with other labels match
// each other at about 0.87.
pxengine::Image Button(std::uint32_t label);
// Where `picture` first differs in colour (alpha aside) from the part of
// `image` at (x, y), the part wholly inside it: "at X,Y of the picture:
// RRGGBB, not RRGGBB"; empty when they are the same.
std::string DifferenceFromPart(const pxengine::Image& picture, const pxengine::Image& image, int x,
                               int y);

}  // namespace pxtest
