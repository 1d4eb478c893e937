#include "pxengine/ColorClasses.h"

#include <algorithm>

namespace pxengine {

namespace {

int Channel(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

constexpr int kChannelShifts[3] = {16, 8, 0};

}  // namespace

void ColorClasses::Build(std::vector<std::uint32_t>& colours, const ColorDelta& delta) {
    m_delta = delta;
    for (std::uint32_t& colour : colours) {
        colour &= 0xFFFFFF;
    }
    std::sort(colours.begin(), colours.end());
    m_colourCounts.clear();
    for (std::size_t i = 0; i < colours.size();) {
        std::size_t end = i;
        while (end < colours.size() && colours[end] == colours[i]) {
            ++end;
        }
        m_colourCounts.emplace_back(static_cast<int>(end - i), colours[i]);
        i = end;
    }
    const bool allSingle = m_colourCounts.size() <= kGroups;
    m_singleGroups = static_cast<int>(
        std::min<std::size_t>(m_colourCounts.size(), allSingle ? kGroups : kGroups - 1));
    std::partial_sort(m_colourCounts.begin(), m_colourCounts.begin() + m_singleGroups,
                      m_colourCounts.end(), std::greater<>());
    m_pictureCounts.fill(0);
    for (int g = 0; g < m_singleGroups; ++g) {
        m_pictureCounts[g] = m_colourCounts[g].first;
        m_singleColours[g] = m_colourCounts[g].second;
    }
    m_hasRest = !allSingle;
    m_restCells.Reset(m_colourCounts.size() - static_cast<std::size_t>(m_singleGroups));
    for (std::size_t i = static_cast<std::size_t>(m_singleGroups); i < m_colourCounts.size(); ++i) {
        m_pictureCounts[kGroups - 1] += m_colourCounts[i].first;
        m_restCells.Insert(CellOf(m_colourCounts[i].second));
    }
    std::fill(m_memoKeys.begin(), m_memoKeys.end(), 0);
}

bool ColorClasses::WithinDelta(std::uint32_t a, std::uint32_t b) const {
    const int limits[3] = {m_delta.red, m_delta.green, m_delta.blue};
    for (int c = 0; c < 3; ++c) {
        const int difference = Channel(a, kChannelShifts[c]) - Channel(b, kChannelShifts[c]);
        if (difference > limits[c] || -difference > limits[c]) {
            return false;
        }
    }
    return true;
}

std::uint32_t ColorClasses::CellOf(std::uint32_t colour) const {
    const int sides[3] = {m_delta.red + 1, m_delta.green + 1, m_delta.blue + 1};
    std::uint32_t cell = 0;
    for (int c = 0; c < 3; ++c) {
        cell =
            (cell << 8) | static_cast<std::uint32_t>(Channel(colour, kChannelShifts[c]) / sides[c]);
    }
    return cell;
}

bool ColorClasses::RestCouldMatch(std::uint32_t colour) const {
    const std::uint32_t cell = CellOf(colour);
    const int limits[3] = {m_delta.red, m_delta.green, m_delta.blue};
    // Neighbouring cells per channel: none when the delta is zero there.
    int reach[3];
    for (int c = 0; c < 3; ++c) {
        reach[c] = limits[c] == 0 ? 0 : 1;
    }
    for (int dr = -reach[0]; dr <= reach[0]; ++dr) {
        for (int dg = -reach[1]; dg <= reach[1]; ++dg) {
            for (int db = -reach[2]; db <= reach[2]; ++db) {
                const int r = Channel(cell, 16) + dr;
                const int g = Channel(cell, 8) + dg;
                const int b = Channel(cell, 0) + db;
                if (r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255) {
                    continue;
                }
                const auto neighbour = static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
                if (m_restCells.Contains(neighbour)) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::uint8_t ColorClasses::ComputeGroups(std::uint32_t colour) const {
    unsigned groups = 0;
    for (int g = 0; g < m_singleGroups; ++g) {
        if (WithinDelta(colour, m_singleColours[g])) {
            groups |= 1u << g;
        }
    }
    if (m_hasRest && RestCouldMatch(colour)) {
        groups |= 1u << (kGroups - 1);
    }
    return static_cast<std::uint8_t>(groups);
}

}  // namespace pxengine
