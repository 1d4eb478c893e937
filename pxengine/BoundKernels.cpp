#include "pxengine/BoundKernels.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "pxengine/ColorClasses.h"

namespace pxengine {

namespace {

constexpr int kGroups = ColorClasses::kGroups;
constexpr int kLaneBits = 16;
constexpr std::uint64_t kLane = 0xFFFF;
static_assert(kGroups * kLaneBits == 64, "the groups' counts fill one 64-bit word");
// One in each group's lane: the bit of group g in lane g.
constexpr long long kGroupBitInLane = 0x0008000400020001;

// For each set of group bits, a count of one in each of its groups' lanes.
constexpr std::array<std::uint64_t, 1 << kGroups> kGroupLanes = [] {
    std::array<std::uint64_t, 1 << kGroups> lanes{};
    for (unsigned groups = 0; groups < lanes.size(); ++groups) {
        for (int g = 0; g < kGroups; ++g) {
            lanes[groups] |= std::uint64_t{(groups >> g) & 1u} << (kLaneBits * g);
        }
    }
    return lanes;
}();

// From column x on, with `sum` the columns' sum before it.
void SlideColumnsFrom(int x, std::uint64_t sum, const std::uint8_t* entering, std::uint8_t* leaving,
                      std::uint64_t* columns, std::uint64_t* sums, int widthPx) {
    for (; x < widthPx; ++x) {
        // Packed lanes never borrow or carry: the result's counts are whole.
        columns[x] += kGroupLanes[entering[x]] - kGroupLanes[leaving[x]];
        leaving[x] = entering[x];
        sum += columns[x];
        sums[x + 1] = sum;
    }
}

int Bound(std::uint64_t window, std::uint64_t pictureCounts) {
    int bound = 0;
    for (int g = 0; g < kGroups; ++g) {
        const int shift = kLaneBits * g;
        bound +=
            static_cast<int>(std::min((window >> shift) & kLane, (pictureCounts >> shift) & kLane));
    }
    return bound;
}

int NextCandidateFrom(int x, const std::uint64_t* sums, int end, int pictureWidthPx,
                      std::uint64_t pictureCounts, int required) {
    for (; x < end; ++x) {
        if (Bound(sums[x + pictureWidthPx] - sums[x], pictureCounts) >= required) {
            return x;
        }
    }
    return end;
}

void SlideColumnsScalar(const std::uint8_t* entering, std::uint8_t* leaving, std::uint64_t* columns,
                        std::uint64_t* sums, int widthPx) {
    sums[0] = 0;
    SlideColumnsFrom(0, 0, entering, leaving, columns, sums, widthPx);
}

int NextCandidateScalar(const std::uint64_t* sums, int from, int end, int pictureWidthPx,
                        std::uint64_t pictureCounts, int required) {
    return NextCandidateFrom(from, sums, end, pictureWidthPx, pictureCounts, required);
}

// All ones in the 16-bit lanes of the groups whose bits the columns' bytes
// set: `spread` copies each column's byte into the lanes of its word.
[[gnu::target("sse4.1")]] inline __m128i LaneMasks(std::uint16_t twoColumns, __m128i spread,
                                                   __m128i bits) {
    const __m128i lanes = _mm_and_si128(
        _mm_shuffle_epi8(_mm_set1_epi16(static_cast<short>(twoColumns)), spread), bits);
    return _mm_cmpeq_epi16(lanes, bits);
}

[[gnu::target("avx2")]] inline __m256i LaneMasks(std::uint32_t fourColumns, __m256i spread,
                                                 __m256i bits) {
    const __m256i lanes = _mm256_and_si256(
        _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(fourColumns)), spread), bits);
    return _mm256_cmpeq_epi16(lanes, bits);
}

// Rows mostly repeat the rows above them: where the groups entering and
// leaving are the same, the counts stay as they are.
[[gnu::target("sse4.1")]] void SlideColumnsSse41(const std::uint8_t* entering,
                                                 std::uint8_t* leaving, std::uint64_t* columns,
                                                 std::uint64_t* sums, int widthPx) {
    // Two columns a vector: the first column's byte to the lanes of the low
    // word, the second's to the high one.
    const __m128i spread = _mm_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1);
    const __m128i bits = _mm_set1_epi64x(kGroupBitInLane);
    std::uint64_t sum = 0;
    sums[0] = 0;
    int x = 0;
    for (; x + 2 <= widthPx; x += 2) {
        std::uint16_t in = 0;
        std::uint16_t out = 0;
        std::memcpy(&in, entering + x, sizeof in);
        std::memcpy(&out, leaving + x, sizeof out);
        auto* column = reinterpret_cast<__m128i*>(columns + x);
        __m128i counts = _mm_loadu_si128(column);
        if (in != out) {
            // A set lane is -1: subtracting it counts the pixel in.
            counts = _mm_add_epi16(_mm_sub_epi16(counts, LaneMasks(in, spread, bits)),
                                   LaneMasks(out, spread, bits));
            _mm_storeu_si128(column, counts);
            std::memcpy(leaving + x, &in, sizeof in);
        }
        // The sum before them is added from a scalar, which keeps the chain
        // from one pair to the next at one addition.
        const __m128i running = _mm_add_epi64(counts, _mm_slli_si128(counts, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + x + 1),
                         _mm_add_epi64(running, _mm_set1_epi64x(static_cast<long long>(sum))));
        sum += static_cast<std::uint64_t>(_mm_extract_epi64(running, 1));
    }
    SlideColumnsFrom(x, sum, entering, leaving, columns, sums, widthPx);
}

[[gnu::target("avx2")]] void SlideColumnsAvx2(const std::uint8_t* entering, std::uint8_t* leaving,
                                              std::uint64_t* columns, std::uint64_t* sums,
                                              int widthPx) {
    // Four columns a vector; each 128-bit half picks from its own copy of
    // the four bytes.
    const __m256i spread = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1,
                                            2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1);
    const __m256i bits = _mm256_set1_epi64x(kGroupBitInLane);
    const __m256i zero = _mm256_setzero_si256();
    std::uint64_t sum = 0;
    sums[0] = 0;
    int x = 0;
    for (; x + 4 <= widthPx; x += 4) {
        std::uint32_t in = 0;
        std::uint32_t out = 0;
        std::memcpy(&in, entering + x, sizeof in);
        std::memcpy(&out, leaving + x, sizeof out);
        auto* column = reinterpret_cast<__m256i*>(columns + x);
        __m256i counts = _mm256_loadu_si256(column);
        if (in != out) {
            counts = _mm256_add_epi16(_mm256_sub_epi16(counts, LaneMasks(in, spread, bits)),
                                      LaneMasks(out, spread, bits));
            _mm256_storeu_si256(column, counts);
            std::memcpy(leaving + x, &in, sizeof in);
        }
        // Running sums of the four words: each plus the one before it, then
        // the low half added to the high half, then the sum before them, from
        // a scalar, which keeps the chain from one four to the next at one
        // addition.
        __m256i running = _mm256_add_epi64(
            counts, _mm256_blend_epi32(_mm256_permute4x64_epi64(counts, _MM_SHUFFLE(2, 1, 0, 0)),
                                       zero, 0x03));
        running = _mm256_add_epi64(running, _mm256_permute2x128_si256(running, running, 0x08));
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(sums + x + 1),
            _mm256_add_epi64(running, _mm256_set1_epi64x(static_cast<long long>(sum))));
        sum += static_cast<std::uint64_t>(_mm256_extract_epi64(running, 3));
    }
    SlideColumnsFrom(x, sum, entering, leaving, columns, sums, widthPx);
}

// GCC 12 takes the undefined pass-through operands of some AVX-512
// intrinsics for uninitialised values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

[[gnu::target("avx512f,avx512bw")]] inline __m512i LaneMasks(std::uint64_t eightColumns,
                                                             __m512i spread, __m512i bits) {
    const __m512i lanes = _mm512_and_si512(
        _mm512_shuffle_epi8(_mm512_set1_epi64(static_cast<long long>(eightColumns)), spread), bits);
    return _mm512_movm_epi16(_mm512_cmpeq_epi16_mask(lanes, bits));
}

[[gnu::target("avx512f,avx512bw")]] void SlideColumnsAvx512(const std::uint8_t* entering,
                                                            std::uint8_t* leaving,
                                                            std::uint64_t* columns,
                                                            std::uint64_t* sums, int widthPx) {
    // Eight columns a vector; each 128-bit quarter picks its two columns'
    // bytes from its own copy of the eight.
    constexpr long long kHighBytesSet = static_cast<long long>(0xFF00FF00FF00FF00u);
    constexpr long long kInEachWord = 0x0001000100010001;
    const __m512i spread =
        _mm512_set_epi64(kHighBytesSet | 7 * kInEachWord, kHighBytesSet | 6 * kInEachWord,
                         kHighBytesSet | 5 * kInEachWord, kHighBytesSet | 4 * kInEachWord,
                         kHighBytesSet | 3 * kInEachWord, kHighBytesSet | 2 * kInEachWord,
                         kHighBytesSet | kInEachWord, kHighBytesSet);
    const __m512i bits = _mm512_set1_epi64(kGroupBitInLane);
    const __m512i zero = _mm512_setzero_si512();
    std::uint64_t sum = 0;
    sums[0] = 0;
    int x = 0;
    for (; x + 8 <= widthPx; x += 8) {
        std::uint64_t in = 0;
        std::uint64_t out = 0;
        std::memcpy(&in, entering + x, sizeof in);
        std::memcpy(&out, leaving + x, sizeof out);
        __m512i counts = _mm512_loadu_si512(columns + x);
        if (in != out) {
            counts = _mm512_add_epi16(_mm512_sub_epi16(counts, LaneMasks(in, spread, bits)),
                                      LaneMasks(out, spread, bits));
            _mm512_storeu_si512(columns + x, counts);
            std::memcpy(leaving + x, &in, sizeof in);
        }
        // Running sums of the eight words: shifted by one, two and four
        // words and added, then the sum before them from a scalar.
        __m512i running = _mm512_add_epi64(counts, _mm512_alignr_epi64(counts, zero, 7));
        running = _mm512_add_epi64(running, _mm512_alignr_epi64(running, zero, 6));
        running = _mm512_add_epi64(running, _mm512_alignr_epi64(running, zero, 4));
        _mm512_storeu_si512(
            sums + x + 1,
            _mm512_add_epi64(running, _mm512_set1_epi64(static_cast<long long>(sum))));
        sum += static_cast<std::uint64_t>(
            _mm256_extract_epi64(_mm512_extracti64x4_epi64(running, 1), 3));
    }
    SlideColumnsFrom(x, sum, entering, leaving, columns, sums, widthPx);
}

[[gnu::target("avx512f,avx512bw")]] int NextCandidateAvx512(const std::uint64_t* sums, int from,
                                                            int end, int pictureWidthPx,
                                                            std::uint64_t pictureCounts,
                                                            int required) {
    const __m512i counts = _mm512_set1_epi64(static_cast<long long>(pictureCounts));
    const __m512i below = _mm512_set1_epi64(required - 1);
    const __m512i lane = _mm512_set1_epi64(kLane);
    int x = from;
    for (; x + 8 <= end; x += 8) {
        const __m512i window = _mm512_sub_epi64(_mm512_loadu_si512(sums + x + pictureWidthPx),
                                                _mm512_loadu_si512(sums + x));
        __m512i bound = _mm512_min_epu16(window, counts);
        bound = _mm512_add_epi64(bound, _mm512_srli_epi64(bound, 32));
        bound = _mm512_and_si512(_mm512_add_epi64(bound, _mm512_srli_epi64(bound, 16)), lane);
        const unsigned reached = _mm512_cmpgt_epu64_mask(bound, below);
        if (reached != 0) {
            return x + __builtin_ctz(reached);
        }
    }
    return NextCandidateFrom(x, sums, end, pictureWidthPx, pictureCounts, required);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

[[gnu::target("sse4.1")]] int NextCandidateSse41(const std::uint64_t* sums, int from, int end,
                                                 int pictureWidthPx, std::uint64_t pictureCounts,
                                                 int required) {
    const __m128i counts = _mm_set1_epi64x(static_cast<long long>(pictureCounts));
    const __m128i below = _mm_set1_epi64x(required - 1);
    const __m128i lane = _mm_set1_epi64x(kLane);
    int x = from;
    for (; x + 2 <= end; x += 2) {
        const __m128i window = _mm_sub_epi64(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + x + pictureWidthPx)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + x)));
        // The four lanes of each word summed into its low lane: the sum of
        // the minima is at most the picture's pixels, below 65536.
        __m128i bound = _mm_min_epu16(window, counts);
        bound = _mm_add_epi64(bound, _mm_srli_epi64(bound, 32));
        bound = _mm_and_si128(_mm_add_epi64(bound, _mm_srli_epi64(bound, 16)), lane);
        // The bounds fit in the low half of each word, the high half is zero.
        const int reached = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(bound, below))) & 0x5;
        if (reached != 0) {
            return x + (reached & 1 ? 0 : 1);
        }
    }
    return NextCandidateFrom(x, sums, end, pictureWidthPx, pictureCounts, required);
}

[[gnu::target("avx2")]] int NextCandidateAvx2(const std::uint64_t* sums, int from, int end,
                                              int pictureWidthPx, std::uint64_t pictureCounts,
                                              int required) {
    const __m256i counts = _mm256_set1_epi64x(static_cast<long long>(pictureCounts));
    const __m256i below = _mm256_set1_epi64x(required - 1);
    const __m256i lane = _mm256_set1_epi64x(kLane);
    int x = from;
    for (; x + 4 <= end; x += 4) {
        const __m256i window = _mm256_sub_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + x + pictureWidthPx)),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sums + x)));
        __m256i bound = _mm256_min_epu16(window, counts);
        bound = _mm256_add_epi64(bound, _mm256_srli_epi64(bound, 32));
        bound = _mm256_and_si256(_mm256_add_epi64(bound, _mm256_srli_epi64(bound, 16)), lane);
        const int reached =
            _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(bound, below)));
        if (reached != 0) {
            return x + __builtin_ctz(static_cast<unsigned>(reached));
        }
    }
    return NextCandidateFrom(x, sums, end, pictureWidthPx, pictureCounts, required);
}

}  // namespace

BoundKernels BoundKernelsFor(SimdLevel level) {
    switch (level) {
        case SimdLevel::Avx512:
            return {&SlideColumnsAvx512, &NextCandidateAvx512};
        case SimdLevel::Avx2:
            return {&SlideColumnsAvx2, &NextCandidateAvx2};
        case SimdLevel::Sse41:
            return {&SlideColumnsSse41, &NextCandidateSse41};
        case SimdLevel::Scalar:
            break;
    }
    return {&SlideColumnsScalar, &NextCandidateScalar};
}

}  // namespace pxengine
