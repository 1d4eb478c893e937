#pragma once

#include <string>

namespace pxengine {

// A share in hundredths, rounded down; in integers, so that 29 of 100 reads
// 29 and not the 28 that 0.29 * 100 gives in doubles. 0 of nothing is 0.
int ShareInHundredths(int partPx, int wholePx);

// How well a hit matched: of the picture's compared pixels, `matchedPx` lay
// within the delta.
struct HitScore {
    int matchedPx = 0;
    int comparedPx = 0;

    bool operator==(const HitScore&) const = default;

    // The share that matched with two decimals, "0.93".
    // Deliberate: cut, not rounded: "1.00" then means that every compared
    // pixel matched, and a score shown is never more than the share the
    // search measured.
    std::string Text() const;
};

}  // namespace pxengine
