#pragma once

#include <optional>
#include <vector>

#include "pxengine/Image.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/PixelRect.h"

namespace pxtest {

// The search rule in its plainest form, pixel by pixel at every position:
// the oracle the fast finder is held to. Of the positions that reach the
// share, the one with the most matching pixels, the earliest in row-major
// order of equal ones.
std::optional<pxengine::PictureMatch> ReferenceFind(const pxengine::Image& image,
                                                    const pxengine::PixelRect& area,
                                                    const pxengine::Image& picture,
                                                    const pxengine::ColorDelta& delta,
                                                    double similarity);

// Every hit that no other hit beats (more matching pixels, or as many and
// earlier) within half a picture width to either side and half a picture
// height above or below (at least a pixel each way), best first.
std::vector<pxengine::PictureMatch> ReferenceMatchPlaces(const pxengine::Image& image,
                                                         const pxengine::PixelRect& area,
                                                         const pxengine::Image& picture,
                                                         const pxengine::ColorDelta& delta,
                                                         double similarity);

}  // namespace pxtest
