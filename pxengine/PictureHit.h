#pragma once

#include "pxengine/HitScore.h"

namespace pxengine {

// Where the engine found a picture, in the engine's coordinates: its top-left
// corner, and how well it matched there.
struct PictureHit {
    int x = 0;
    int y = 0;
    HitScore score;

    bool operator==(const PictureHit&) const = default;
};

}  // namespace pxengine
