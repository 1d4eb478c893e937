/*
 * Sorts a picture's colours into groups of bits once, then turns rows of screen pixels into one
 * byte of group bits each. Build fills the single colours, the cells of the shared colours and
 * either their bitmap (zero delta) or an emptied memo, so it has to run before any row is
 * classified. ClassifyRow picks the AVX2 or the one-by-one loop, and both fall back on GroupsOf
 * for pixels they cannot settle in bulk. With a non-zero delta classifying also writes the memo,
 * so threads cannot share one object without a lock.
 */
#include "pxengine/ColorClasses.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace pxengine {

namespace {

int Channel(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

// Red, green, blue, the order in which the limits and sides below are listed.
constexpr int kChannelShifts[3] = {16, 8, 0};

// No pixel's colour: it has a bit above the 24.
constexpr std::uint32_t kNoColour = 0x1000000;
// A byte times this is eight copies of it.
constexpr std::uint64_t kEightTimes = 0x0101010101010101u;

[[gnu::target("avx2")]] inline __m256i Load8(const std::uint32_t* pixels) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
}

// Equal lanes compare to all ones, so the 32 byte signs read as -1 only when all eight lanes
// agree.
[[gnu::target("avx2")]] inline bool SameColours(__m256i a, __m256i b) {
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, b)) == -1;
}

// Whether all eight lanes hold `colour`.
[[gnu::target("avx2")]] inline bool SameColour(__m256i colours, std::uint32_t colour) {
    return SameColours(colours, _mm256_set1_epi32(static_cast<int>(colour)));
}

// The low byte of each of eight 32-bit lanes, in order.
[[gnu::target("avx2")]] inline std::uint64_t LowBytes(__m256i lanes) {
    // The shuffle works within each 128-bit half, so four bytes gather at the bottom of each half,
    // and lanes 0 and 4 are then joined.
    const __m256i pick =
        _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 4, 8, 12,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i picked = _mm256_shuffle_epi8(lanes, pick);
    return static_cast<std::uint32_t>(_mm256_cvtsi256_si32(picked)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_extract_epi32(picked, 4))} << 32;
}

}  // namespace

void ColorClasses::Build(std::vector<std::uint32_t>& colours, const ColorDelta& delta) {
    // Set first, because CellOf reads it when the shared colours are filed below.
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
    // Up to four distinct colours get a group each; with five, the three most frequent do and the
    // other two share the last group.
    const bool allSingle = m_colourCounts.size() <= kGroups;
    m_singleGroups = static_cast<int>(
        std::min<std::size_t>(m_colourCounts.size(), allSingle ? kGroups : kGroups - 1));
    // Pairs order by count and then by colour, so among equally frequent colours the larger value
    // goes first and the split does not depend on pixel order.
    std::partial_sort(m_colourCounts.begin(), m_colourCounts.begin() + m_singleGroups,
                      m_colourCounts.end(), std::greater<>());
    m_pictureCounts.fill(0);
    for (int g = 0; g < m_singleGroups; ++g) {
        m_pictureCounts[g] = m_colourCounts[g].first;
        m_singleColours[g] = m_colourCounts[g].second;
    }
    m_hasRest = !allSingle;
    // Sized by colours, which is enough: several colours may fall in one cell, but none falls in
    // two.
    m_restCells.Reset(m_colourCounts.size() - static_cast<std::size_t>(m_singleGroups));
    for (std::size_t i = static_cast<std::size_t>(m_singleGroups); i < m_colourCounts.size(); ++i) {
        m_pictureCounts[kGroups - 1] += m_colourCounts[i].first;
        m_restCells.Insert(CellOf(m_colourCounts[i].second));
    }
    m_exactColours = delta == ColorDelta{};
    if (m_exactColours) {
        BuildRestBits();
    } else {
        // Old entries hold groups of the previous picture. A zero word lacks the valid bit, so
        // even black misses at first.
        std::fill(m_memo.begin(), m_memo.end(), 0);
    }
}

void ColorClasses::BuildRestBits() {
    // About a bit in 128 set, so that few screen colours collide with one of
    // the picture's; at most 128 KiB.
    const std::size_t restColours =
        m_colourCounts.size() - static_cast<std::size_t>(m_singleGroups);
    // For example, 100 shared colours have a bit width of 7, giving 2^14 = 16384 bits. From 8192
    // colours on the upper limit holds the size, and the bitmap fills more densely.
    m_restBitsLog2 = std::clamp(static_cast<int>(std::bit_width(restColours)) + 7, 12, 20);
    m_restBits.assign(std::size_t{1} << (m_restBitsLog2 - 5), 0);
    for (std::size_t i = static_cast<std::size_t>(m_singleGroups); i < m_colourCounts.size(); ++i) {
        const std::uint32_t bit = RestBitOf(m_colourCounts[i].second);
        m_restBits[bit >> 5] |= 1u << (bit & 31);
    }
}

// The limits are inclusive and each channel is judged alone: with a limit of 5, a difference of -5
// passes and one of 6 fails the whole colour.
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

// With a delta of 9 the side is 10: values 19 and 28 are just within the delta and lie in cells 1
// and 2. A side of 9 would put them in cells 2 and 3, but 8 and 17 would still be neighbours; the
// extra one is what makes a zero delta divide by 1 and keep the colour itself.
std::uint32_t ColorClasses::CellOf(std::uint32_t colour) const {
    const int sides[3] = {m_delta.red + 1, m_delta.green + 1, m_delta.blue + 1};
    std::uint32_t cell = 0;
    for (int c = 0; c < 3; ++c) {
        cell =
            (cell << 8) | static_cast<std::uint32_t>(Channel(colour, kChannelShifts[c]) / sides[c]);
    }
    return cell;
}

// May say yes too often but does not miss a match: with a delta of 9, values 0 and 19 lie in
// neighbouring cells though they are 19 apart. It costs up to 27 look-ups, which the memo spares
// for repeated colours.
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
                // Packed without this check, a channel of -1 or 256 would spill into the bits of
                // another channel and name an unrelated cell.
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

// Several bits can be set, since a colour may lie within the delta of more than one single colour.
// Those are tested exactly; only the shared group is estimated.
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

// When `above` is set, `aboveGroups` must hold that row's groups from the same Build, both at
// least `count` long. The scalar loop ignores them.
void ColorClasses::ClassifyRow(const PixelRow& row, std::uint8_t* groups, SimdLevel level) {
    // The gathers of AVX-512 are no faster than those of AVX2 here.
    if (level != SimdLevel::Avx2 && level != SimdLevel::Avx512) {
        ClassifyRowScalar(row.pixels, row.count, groups);
    } else if (m_exactColours) {
        ClassifyRowAvx2<true>(row, groups);
    } else {
        ClassifyRowAvx2<false>(row, groups);
    }
}

void ColorClasses::ClassifyRowScalar(const std::uint32_t* pixels, int count, std::uint8_t* groups) {
    // The first pixel is read before the loop, so an empty row has to leave here.
    if (count <= 0) {
        return;
    }
    // Screens are mostly runs of one colour; a run needs one look-up.
    std::uint32_t previous = pixels[0];
    std::uint8_t previousGroups = GroupsOf(previous);
    for (int x = 0; x < count; ++x) {
        // The mask keeps a change in alpha alone from ending a run.
        if (((pixels[x] ^ previous) & 0xFFFFFF) != 0) {
            previous = pixels[x];
            previousGroups = GroupsOf(previous);
        }
        groups[x] = previousGroups;
    }
}

// Eight pixels at a time. Eight of the colour just classified, or the same
// eight colours as in the row above, take the groups found before; otherwise
// a zero delta compares with the single colours and gathers the shared
// group's bitmap words, and any other delta gathers the pixels' memo words
// and sends the colours not found there through GroupsOf.
template <bool kExact>
[[gnu::target("avx2")]] void ColorClasses::ClassifyRowAvx2(const PixelRow& row,
                                                           std::uint8_t* groups) {
    const __m256i colourMask = _mm256_set1_epi32(0xFFFFFF);
    const __m256i hash = _mm256_set1_epi32(static_cast<int>(kColourHash));
    __m256i singles[kGroups];
    __m256i singleBits[kGroups];
    for (int g = 0; g < kGroups; ++g) {
        // Groups without a single colour get a value that no masked pixel equals, so the loop
        // below can compare all four without a branch.
        singles[g] = _mm256_set1_epi32(
            static_cast<int>(g < m_singleGroups ? m_singleColours[g] : kNoColour));
        singleBits[g] = _mm256_set1_epi32(1 << g);
    }
    const auto* restWords = reinterpret_cast<const int*>(m_restBits.data());
    const __m256i valid = _mm256_set1_epi32(static_cast<int>(kMemoValid));
    const __m256i keyMask = _mm256_set1_epi32(static_cast<int>(kMemoKeyMask));
    const auto* memo = reinterpret_cast<const int*>(m_memo.data());

    // No masked pixel equals this, so the first eight cannot take the still empty lastGroups.
    std::uint32_t lastColour = kNoColour;
    std::uint64_t lastGroups = 0;
    int x = 0;
    for (; x + 8 <= row.count; x += 8) {
        const __m256i colour = _mm256_and_si256(Load8(row.pixels + x), colourMask);
        if (SameColour(colour, lastColour)) {
            std::memcpy(groups + x, &lastGroups, sizeof lastGroups);
            continue;
        }
        if (row.above != nullptr &&
            SameColours(colour, _mm256_and_si256(Load8(row.above + x), colourMask))) {
            std::memcpy(groups + x, row.aboveGroups + x, sizeof lastGroups);
        } else if constexpr (kExact) {
            __m256i found = _mm256_setzero_si256();
            for (int g = 0; g < kGroups; ++g) {
                found = _mm256_or_si256(
                    found, _mm256_and_si256(_mm256_cmpeq_epi32(colour, singles[g]), singleBits[g]));
            }
            if (m_hasRest) {
                // The same hash as RestBitOf, whose product also keeps the low 32 bits; a
                // different one would miss bits that BuildRestBits set. Bit number 70, say, is bit
                // 6 of word 2.
                const __m256i bit =
                    _mm256_srli_epi32(_mm256_mullo_epi32(colour, hash), 32 - m_restBitsLog2);
                const __m256i word =
                    _mm256_i32gather_epi32(restWords, _mm256_srli_epi32(bit, 5), 4);
                const __m256i rest = _mm256_and_si256(
                    _mm256_srlv_epi32(word, _mm256_and_si256(bit, _mm256_set1_epi32(31))),
                    _mm256_set1_epi32(1));
                found = _mm256_or_si256(found, _mm256_slli_epi32(rest, kGroups - 1));
            }
            const std::uint64_t eight = LowBytes(found);
            std::memcpy(groups + x, &eight, sizeof eight);
        } else {
            const __m256i slot =
                _mm256_srli_epi32(_mm256_mullo_epi32(colour, hash), 32 - kMemoSlotBits);
            const __m256i entry = _mm256_i32gather_epi32(memo, slot, 4);
            // The valid bit is part of the comparison, so an unused zero entry does not pass for
            // black.
            const __m256i found = _mm256_cmpeq_epi32(_mm256_and_si256(entry, keyMask),
                                                     _mm256_or_si256(colour, valid));
            // The shift leaves the groups in bits 0 to 3 and the valid bit in bit 4 of each low
            // byte; the mask 0x0F per byte drops the latter.
            const std::uint64_t eight =
                LowBytes(_mm256_srli_epi32(entry, kMemoGroupsShift)) & (kEightTimes * kGroupBits);
            std::memcpy(groups + x, &eight, sizeof eight);
            // Missed lanes have just received the groups of some other colour, so they must be
            // rewritten after the copy. Each round clears the lowest set bit: 1010 visits lane 1,
            // then lane 3.
            const unsigned missed =
                ~static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(found))) & 0xFFu;
            for (unsigned lanes = missed; lanes != 0; lanes &= lanes - 1) {
                const int lane = __builtin_ctz(lanes);
                // This also fills the memo, so a colour repeated among the missed lanes is
                // computed again only if another one took its slot in between.
                groups[x + lane] = GroupsOf(row.pixels[x + lane]);
            }
        }
        // Read only now, when any missed lane has its final groups. Groups of 5 become eight bytes
        // of 05.
        lastColour = row.pixels[x + 7] & 0xFFFFFF;
        lastGroups = kEightTimes * groups[x + 7];
    }
    // Up to seven pixels remain; a full load here would read past the row.
    for (; x < row.count; ++x) {
        groups[x] = GroupsOf(row.pixels[x]);
    }
}

}  // namespace pxengine
