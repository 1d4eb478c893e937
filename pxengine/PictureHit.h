#pragma once

namespace pxengine {

// How well a hit matched: of the picture's compared pixels, `matchedPx` lay
// within the delta.
struct HitScore {
    int matchedPx = 0;
    int comparedPx = 0;

    bool operator==(const HitScore&) const = default;
};

// Where the engine found a picture, in the engine's coordinates: its top-left
// corner, and how well it matched there.
struct PictureHit {
    int x = 0;
    int y = 0;
    HitScore score;

    bool operator==(const PictureHit&) const = default;
};

}  // namespace pxengine
