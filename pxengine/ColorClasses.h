#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pxengine/ColorSet.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PixelVerifier.h"

namespace pxengine {

// Splits a picture's colours into a few groups, to bound how many of its
// pixels can match at a position before any pixel is compared: the picture's
// most frequent colours are a group each and the rest share the last group.
// A screen colour belongs to every group holding a colour it could match
// within the delta. Every screen pixel is compared with one picture pixel, so
// a screen area with S_g pixels in group g can match at most the sum over
// groups of min(picture pixels in g, S_g) picture pixels.
class ColorClasses {
public:
    static constexpr int kGroups = 4;

    // `colours`: the RGB values (alpha ignored) of the picture's compared
    // pixels, one per pixel. The vector is left sorted, alpha cleared.
    void Build(std::vector<std::uint32_t>& colours, const ColorDelta& delta);

    // Picture pixels per group.
    const std::array<int, kGroups>& PictureCounts() const { return m_pictureCounts; }

    // The groups a screen pixel could match, one bit per group; at times a
    // group more, which only loosens the bound.
    std::uint8_t GroupsOf(std::uint32_t pixel) {
        const std::uint32_t colour = pixel & 0xFFFFFF;
        if (m_exactColours) {
            return ExactGroups(colour);
        }
        std::uint32_t& entry = m_memo[MemoSlot(colour)];
        if ((entry & kMemoKeyMask) != (colour | kMemoValid)) {
            entry =
                colour | kMemoValid | (std::uint32_t{ComputeGroups(colour)} << kMemoGroupsShift);
        }
        return static_cast<std::uint8_t>((entry >> kMemoGroupsShift) & kGroupBits);
    }

    // A row of pixels to classify, and the row above it with its groups where
    // there is one: screens repeat down the rows as well as along them.
    struct PixelRow {
        const std::uint32_t* pixels = nullptr;
        int count = 0;
        const std::uint32_t* above = nullptr;
        const std::uint8_t* aboveGroups = nullptr;
    };

    // GroupsOf each pixel of the row into `groups`, with the instructions of
    // `level`.
    void ClassifyRow(const PixelRow& row, std::uint8_t* groups, SimdLevel level);

private:
    // The memo: a word per slot holding a colour, a valid bit and the
    // colour's groups, so that one load answers a look-up.
    static constexpr int kMemoSlotBits = 14;
    static constexpr std::uint32_t kGroupBits = (1u << kGroups) - 1;
    static constexpr int kMemoGroupsShift = 24;
    static constexpr std::uint32_t kMemoValid = 1u << (kMemoGroupsShift + kGroups);
    static constexpr std::uint32_t kMemoKeyMask = kMemoValid | 0xFFFFFF;
    // Spreads colours over memo slots and bitmap bits.
    static constexpr std::uint32_t kColourHash = 0x9E3779B1u;

    static std::uint32_t MemoSlot(std::uint32_t colour) {
        return (colour * kColourHash) >> (32 - kMemoSlotBits);
    }

    // With a zero delta a colour matches only itself: the single groups are
    // equal colours, and the shared group is looked up in a bitmap of hashed
    // colours, whose collisions at most add the group.
    std::uint8_t ExactGroups(std::uint32_t colour) const {
        unsigned groups = 0;
        for (int g = 0; g < m_singleGroups; ++g) {
            groups |= (colour == m_singleColours[g] ? 1u : 0u) << g;
        }
        const std::uint32_t bit = RestBitOf(colour);
        if (m_hasRest && ((m_restBits[bit >> 5] >> (bit & 31)) & 1u) != 0) {
            groups |= 1u << (kGroups - 1);
        }
        return static_cast<std::uint8_t>(groups);
    }
    std::uint32_t RestBitOf(std::uint32_t colour) const {
        return (colour * kColourHash) >> (32 - m_restBitsLog2);
    }

    void ClassifyRowScalar(const std::uint32_t* pixels, int count, std::uint8_t* groups);
    template <bool kExact>
    [[gnu::target("avx2")]] void ClassifyRowAvx2(const PixelRow& row, std::uint8_t* groups);
    void BuildRestBits();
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
    bool m_exactColours = false;
    std::vector<std::uint32_t> m_restBits;
    int m_restBitsLog2 = 5;
    std::vector<std::pair<int, std::uint32_t>> m_colourCounts;
    std::vector<std::uint32_t> m_memo = std::vector<std::uint32_t>(std::size_t{1} << kMemoSlotBits);
};

}  // namespace pxengine
