#pragma once

#include <vector>

#include "pxengine/Image.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/PixelRect.h"

namespace pxengine {

// Every place a picture matches in `area` of `image`: each hit that is the
// best within a picture-sized neighbourhood, that is, no hit with more
// matching pixels, or as many and earlier in row-major order, lies less than
// a picture width to its left or right and less than a picture height above
// or below it. Best first, equal ones in row-major order. A plain picture
// gives one place per area of its colour, not one per position in it.
std::vector<PictureMatch> FindMatchPlaces(PictureFinder& finder, const Image& image,
                                          const PixelRect& area, const Image& picture,
                                          const ColorDelta& delta, double similarity);

}  // namespace pxengine
