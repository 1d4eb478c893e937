#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pxengine/ColorSet.h"
#include "pxengine/MatchRule.h"

namespace pxengine {

// Splits a picture's colours into a few groups, to bound how many of its
// pixels can match at a position before any pixel is compared: the picture's
// most frequent colours are a group each and the rest share the last group.
// A screen colour belongs to every group holding a colour it could match
// within the delta, so a screen area with S_g pixels in group g can match at
// most the sum over groups of min(picture pixels in g, S_g) picture pixels.
class ColorClasses {
public:
    static constexpr int kGroups = 8;

    // `colours`: the RGB values (alpha ignored) of the picture's compared
    // pixels, one per pixel. The vector is reordered.
    void Build(std::vector<std::uint32_t>& colours, const ColorDelta& delta);

    // Picture pixels per group.
    const std::array<int, kGroups>& PictureCounts() const { return m_pictureCounts; }

    // The groups a screen pixel could match, one bit per group.
    std::uint8_t GroupsOf(std::uint32_t pixel) {
        const std::uint32_t colour = pixel & 0xFFFFFF;
        const std::size_t slot = (std::size_t{colour} * 0x9E3779B1u >> 10) & (kMemoSlots - 1);
        if (m_memoKeys[slot] != (colour | kMemoValid)) {
            m_memoKeys[slot] = colour | kMemoValid;
            m_memoGroups[slot] = ComputeGroups(colour);
        }
        return m_memoGroups[slot];
    }

private:
    static constexpr std::size_t kMemoSlots = 1 << 14;
    static constexpr std::uint32_t kMemoValid = 1u << 24;

    std::uint8_t ComputeGroups(std::uint32_t colour) const;
    bool WithinDelta(std::uint32_t a, std::uint32_t b) const;
    std::uint32_t CellOf(std::uint32_t colour) const;
    bool RestCouldMatch(std::uint32_t colour) const;

    ColorDelta m_delta;
    std::array<int, kGroups> m_pictureCounts{};
    std::array<std::uint32_t, kGroups> m_singleColours{};
    int m_singleGroups = 0;
    // Colours of the shared group, by the cell of side delta + 1 per channel
    // they lie in: a colour within the delta lies in the same or a
    // neighbouring cell.
    ColorSet m_restCells;
    bool m_hasRest = false;
    std::vector<std::pair<int, std::uint32_t>> m_colourCounts;
    std::vector<std::uint32_t> m_memoKeys = std::vector<std::uint32_t>(kMemoSlots);
    std::vector<std::uint8_t> m_memoGroups = std::vector<std::uint8_t>(kMemoSlots);
};

}  // namespace pxengine
