#pragma once

#include <algorithm>

#include "pxengine/MatchRule.h"
#include "pxengine/PictureHit.h"

namespace pxengine {

// The rule a scan run searches and clicks by. pixhound-find and pixhound-grab
// take it from here too, so that what they say of a picture holds for the
// scan.

// The share of a picture's compared pixels that a place must reach.
inline constexpr double kScanSimilarity = 0.7;
// The colour difference the scan passes, "RRGGBB": none, every channel equal.
inline constexpr char kScanDeltaText[] = "000000";
inline constexpr ColorDelta kScanDelta{};
// The side of the square at a hit's top-left corner that the scan's click
// lands in, at a random pixel.
inline constexpr int kClickBoxPx = 25;

// Where on a hit the scan's click may land, in the engine's coordinates.
struct ClickBox {
    int x = 0;
    int y = 0;
    int widthPx = 0;
    int heightPx = 0;

    bool operator==(const ClickBox&) const = default;
};

// Deliberate: the click square at the hit, cut to the picture where the
// picture is smaller, so that every click lands on a pixel of the found
// picture: a 16 px checkbox is never clicked on the row below.
inline ClickBox ClickBoxOf(const PictureHit& hit) {
    return {hit.x, hit.y, std::min(kClickBoxPx, hit.pictureWidthPx),
            std::min(kClickBoxPx, hit.pictureHeightPx)};
}

}  // namespace pxengine
