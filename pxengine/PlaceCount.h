#pragma once

#include "pxengine/Image.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/PixelRect.h"

namespace pxengine {

// How many places (FindMatchPlaces) a picture has in an area, counted up to
// a limit.
struct PlaceCount {
    int places = 0;
    // The count stopped at the limit: there are at least that many.
    bool orMore = false;

    bool operator==(const PlaceCount&) const = default;
};

// FindMatchPlaces' places in `area` of `image`, counted until `limit` is
// reached (a limit below one counts none). A picture mostly of one colour
// reaches its similarity at nearly every position of a window of that
// colour, and listing every place costs a second of a large window; a
// warning needs only to know that there are many, which a few pieces of
// the area tell.
PlaceCount CountMatchPlaces(PictureFinder& finder, const Image& image, const PixelRect& area,
                            const Image& picture, const ColorDelta& delta, double similarity,
                            int limit);

}  // namespace pxengine
