/*
 * Turns the colour delta and similarity a search is given into exact integer limits, with no state
 * kept between calls.
 */
#include "pxengine/MatchRule.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pxengine {

std::optional<ColorDelta> ParseColorDelta(std::string_view text) {
    if (text.size() != 6) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // An unsigned from_chars takes no sign or "0x" and stops at the first non-digit, so "12G456"
    // fails on `end`.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return ColorDelta{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                      static_cast<std::uint8_t>(value)};
}

// NaN fails both comparisons and is refused.
bool IsValidSimilarity(double similarity) {
    return similarity > 0.0 && similarity <= 1.0;
}

int RequiredMatches(double similarity, int comparedPx) {
    constexpr std::int64_t kScale = 1'000'000'000;
    const std::int64_t simScaled = std::llround(similarity * static_cast<double>(kScale));
    // Rounds up: 0.7 of 101 pixels is 70.7, so 71. With similarity at most 1 the product fits 64
    // bits.
    const std::int64_t required = (simScaled * comparedPx + kScale - 1) / kScale;
    return static_cast<int>(std::max<std::int64_t>(required, 1));
}

}  // namespace pxengine
