#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pxengine {

// The largest difference allowed per channel between a picture pixel and the
// screen pixel it is compared with.
struct ColorDelta {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const ColorDelta&) const = default;

    // The delta as a BGRA pixel, alpha 0xFF so that alpha never decides a match.
    std::uint32_t AsPixel() const {
        return 0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    }
};

// "RRGGBB": exactly six hex digits, either case. Anything else is nullopt.
std::optional<ColorDelta> ParseColorDelta(std::string_view text);

// A similarity is a share of matching pixels in (0, 1].
bool IsValidSimilarity(double similarity);

// The fewest matching pixels out of `comparedPx` that reach `similarity`.
// The similarity is read to nine decimal places in integer arithmetic, so a
// share typed as 0.7 asks for exactly 70 of 100 pixels, never 71 through a
// rounding error. At least one pixel is always required.
int RequiredMatches(double similarity, int comparedPx);

}  // namespace pxengine
