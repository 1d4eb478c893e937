#include "pxengine/DominantColour.h"

#include <vector>

namespace pxengine {

namespace {

// A colour is split in its high and its low twelve bits.
constexpr int kHalfBits = 12;
constexpr std::uint32_t kHalves = 1u << kHalfBits;
constexpr std::uint32_t kLowMask = kHalves - 1;

}  // namespace

// The compared pixels' low halves are sorted into groups by their high
// halves (one counting pass), and each group's low halves are counted in a
// table of 4096: time in proportion to the pixels, memory two bytes a pixel
// and two small tables, however many colours the picture has.
DominantColour FindDominantColour(const Image& picture) {
    const auto compared = [&picture](std::uint32_t pixel) {
        return !picture.hasAlpha || (pixel >> 24) != 0;
    };
    std::vector<std::uint32_t> groupStart(kHalves + 1, 0);
    DominantColour dominant;
    for (std::uint32_t pixel : picture.pixels) {
        if (compared(pixel)) {
            ++groupStart[((pixel & 0xFFFFFF) >> kHalfBits) + 1];
            ++dominant.comparedPx;
        }
    }
    for (std::uint32_t group = 0; group < kHalves; ++group) {
        groupStart[group + 1] += groupStart[group];
    }
    std::vector<std::uint16_t> lows(static_cast<std::size_t>(dominant.comparedPx));
    std::vector<std::uint32_t> next(groupStart.begin(), groupStart.end() - 1);
    for (std::uint32_t pixel : picture.pixels) {
        if (compared(pixel)) {
            lows[next[(pixel & 0xFFFFFF) >> kHalfBits]++] =
                static_cast<std::uint16_t>(pixel & kLowMask);
        }
    }
    std::vector<int> counts(kHalves, 0);
    for (std::uint32_t group = 0; group < kHalves; ++group) {
        const auto begin = lows.begin() + groupStart[group];
        const auto end = lows.begin() + groupStart[group + 1];
        for (auto low = begin; low != end; ++low) {
            ++counts[*low];
        }
        // Each colour is weighed at its first pixel, and its count cleared
        // for the next group.
        for (auto low = begin; low != end; ++low) {
            const int count = counts[*low];
            const std::uint32_t rgb = (group << kHalfBits) | *low;
            if (count > dominant.colourPx || (count == dominant.colourPx && rgb < dominant.rgb)) {
                dominant.colourPx = count;
                dominant.rgb = rgb;
            }
            counts[*low] = 0;
        }
    }
    dominant.share = dominant.comparedPx == 0
                         ? 0.0
                         : static_cast<double>(dominant.colourPx) / dominant.comparedPx;
    return dominant;
}

}  // namespace pxengine
