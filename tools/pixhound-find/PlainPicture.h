#pragma once

#include <cstdint>

#include "pxengine/Image.h"

namespace pixhound_find {

// The most frequent colour among a picture's compared pixels and its share.
struct DominantColour {
    std::uint32_t rgb = 0;
    double share = 0.0;
};

DominantColour FindDominantColour(const pxengine::Image& picture);

// A picture this much one colour matches wherever that colour fills an area
// its size: the rule working as defined, but worth a warning.
inline constexpr double kPlainShare = 0.7;

}  // namespace pixhound_find
