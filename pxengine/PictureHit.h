#pragma once

#include "pxengine/HitScore.h"

namespace pxengine {

// Where the engine found a picture, in the engine's coordinates: its top-left
// corner, how well it matched there, the picture's size and the share the
// search asked for.
struct PictureHit {
    int x = 0;
    int y = 0;
    HitScore score;
    int pictureWidthPx = 0;
    int pictureHeightPx = 0;
    double similarity = 0;

    bool operator==(const PictureHit&) const = default;
};

}  // namespace pxengine
