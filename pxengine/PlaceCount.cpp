#include "pxengine/PlaceCount.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

#include "pxengine/MatchPlaces.h"

namespace pxengine {

namespace {

// Where this many hits are met, the area is counted piece by piece: most
// pictures have far fewer, and one search of the whole area costs least.
constexpr std::size_t kWholeAreaHits = 8192;

// The pieces' cores, in positions: large enough that the reach they add on
// each side costs little, small enough that a window full of places stops
// the count after a few.
constexpr int kMinPieceWidthPx = 256;
constexpr int kMinPieceHeightPx = 64;
constexpr int kPieceReaches = 4;

bool Contains(const PixelRect& rect, const PicturePosition& at) {
    return at.x >= rect.left && at.x < rect.right && at.y >= rect.top && at.y < rect.bottom;
}

}  // namespace

PlaceCount CountMatchPlaces(PictureFinder& finder, const Image& image, const PixelRect& area,
                            const Image& picture, const ColorDelta& delta, double similarity,
                            int limit) {
    const PixelRect positions = PlacePositions(image, area, picture);
    if (limit < 1 || picture.width <= 0 || picture.height <= 0 || positions.Empty()) {
        return {};
    }
    if (const auto places =
            FindMatchPlacesUpTo(finder, image, area, picture, delta, similarity, kWholeAreaHits)) {
        const int found = static_cast<int>(std::min<std::size_t>(places->size(), INT_MAX));
        return {std::min(found, limit), found >= limit};
    }
    // A place is the best within its neighbourhood, so the places of a
    // piece's core are those that the core, widened by the reach on every
    // side, has there: the cores split the area's places between them.
    const PlaceReach reach = PlaceReachOf(picture);
    const int pieceWidthPx = std::max(kMinPieceWidthPx, kPieceReaches * (2 * reach.xPx + 1));
    const int pieceHeightPx = std::max(kMinPieceHeightPx, kPieceReaches * (2 * reach.yPx + 1));
    PlaceCount count;
    for (int top = positions.top; top < positions.bottom; top += pieceHeightPx) {
        for (int left = positions.left; left < positions.right; left += pieceWidthPx) {
            const PixelRect core =
                Intersect({left, top, left + pieceWidthPx, top + pieceHeightPx}, positions);
            const PixelRect widened = Intersect({core.left - reach.xPx, core.top - reach.yPx,
                                                 core.right + reach.xPx, core.bottom + reach.yPx},
                                                positions);
            const PixelRect pieceArea{widened.left, widened.top, widened.right + picture.width - 1,
                                      widened.bottom + picture.height - 1};
            for (const PictureMatch& place :
                 FindMatchPlaces(finder, image, pieceArea, picture, delta, similarity)) {
                count.places += Contains(core, place.position) ? 1 : 0;
            }
            if (count.places >= limit) {
                return {limit, true};
            }
        }
    }
    return count;
}

}  // namespace pxengine
