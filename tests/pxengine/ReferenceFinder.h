#pragma once

#include <optional>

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

}  // namespace pxtest
