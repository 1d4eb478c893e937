#pragma once

#include <cstdint>

#include "pxengine/Image.h"

namespace pxengine {

// The most frequent colour among a picture's compared pixels (transparent
// ones are not compared), how many pixels have it and its share of them.
struct DominantColour {
    std::uint32_t rgb = 0;
    int colourPx = 0;
    int comparedPx = 0;
    // colourPx / comparedPx; 0 when no pixel is compared.
    double share = 0.0;
};

// A tie between colours goes to the smaller RGB value, so the answer does not
// depend on the order of a hash table.
DominantColour FindDominantColour(const Image& picture);

// A picture this much one colour matches wherever that colour fills an area
// its size: the rule working as defined, but worth a warning.
inline constexpr double kPlainShare = 0.7;

}  // namespace pxengine
