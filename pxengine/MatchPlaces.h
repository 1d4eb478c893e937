#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "pxengine/Image.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/PixelRect.h"

namespace pxengine {

// How far a place's neighbourhood reaches from it to either side and up or
// down: half the picture's width and height, at least one pixel, so that
// the neighbourhood is the picture-sized rectangle centred on the place.
struct PlaceReach {
    int xPx = 1;
    int yPx = 1;
};
PlaceReach PlaceReachOf(const Image& picture);

// Where the picture's top-left corner can lie in `area` of `image`, the area
// clipped to the image; empty where the picture does not fit.
PixelRect PlacePositions(const Image& image, const PixelRect& area, const Image& picture);

// Whether every compared pixel matches there: an exact copy, not a look-alike.
inline bool IsExactCopy(const PictureMatch& place) {
    return place.score.matchedPx == place.score.comparedPx;
}

// Every place a picture matches in `area` of `image`: each hit that is the
// best within its own neighbourhood (PlaceReachOf), which holds no hit with
// more matching pixels, nor one with as many that comes earlier in row-major
// order. Copies on a grid whose pitch is the picture's size, or a little
// less (cells that share their border line), lie outside each other's
// neighbourhoods and are all listed. A plain picture gives one place per
// area of its colour, not one per position in it: equal hits side by side
// leave only the first. Best first, equal ones in row-major order, so exact
// copies come first.
std::vector<PictureMatch> FindMatchPlaces(PictureFinder& finder, const Image& image,
                                          const PixelRect& area, const Image& picture,
                                          const ColorDelta& delta, double similarity);

// FindMatchPlaces, given up (nullopt) once its scans have met more than
// `maxHits` hits: a bounded try for a caller that can count places another
// way where hits are dense.
std::optional<std::vector<PictureMatch>> FindMatchPlacesUpTo(
    PictureFinder& finder, const Image& image, const PixelRect& area, const Image& picture,
    const ColorDelta& delta, double similarity, std::size_t maxHits);

}  // namespace pxengine
