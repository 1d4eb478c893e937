/*
 * Counts how many compared pixels of a picture match the screen under it within a tolerance per
 * channel, pixel by pixel or with vectors of 4, 8 or 16 pixels. A caller finds a level this
 * processor runs, gets that level's function from CounterFor and calls it for a position. That
 * function walks the picture row by row, gives a row to the row counter built into it and stops
 * once too many pixels have failed. Nothing is kept between calls, and both ways of counting must
 * agree on what a match is.
 */
#include "pxengine/PixelVerifier.h"

#include <cstring>

namespace pxengine {

namespace {

// Compares the three low bytes; the top byte, alpha, is left out. The vector code compares four
// bytes and gives the same answer only because the tolerance's alpha is 0xFF. With a tolerance of
// 10, channel values 100 and 110 match, 100 and 111 do not.
bool PixelMatches(std::uint32_t screen, std::uint32_t picture, std::uint32_t deltaPixel) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int s = static_cast<int>((screen >> shift) & 0xFF);
        const int p = static_cast<int>((picture >> shift) & 0xFF);
        const int d = static_cast<int>((deltaPixel >> shift) & 0xFF);
        if (s - p > d || p - s > d) {
            return false;
        }
    }
    return true;
}

// Also finishes CountRowVector's rows, so a transparent pixel, whose mask is zero, must count as
// no match here as well.
int CountRowScalar(const std::uint32_t* screen, const std::uint32_t* picture,
                   const std::uint32_t* compareMask, int count, std::uint32_t deltaPixel) {
    int matches = 0;
    for (int i = 0; i < count; ++i) {
        matches += (compareMask[i] != 0 && PixelMatches(screen[i], picture[i], deltaPixel)) ? 1 : 0;
    }
    return matches;
}

// Bytes and words of one size are two views of the same register: bytes to compare channels, words
// to count pixels.
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));
typedef std::uint32_t Words4 __attribute__((vector_size(16)));
typedef std::uint8_t Bytes32 __attribute__((vector_size(32)));
typedef std::uint32_t Words8 __attribute__((vector_size(32)));
typedef std::uint8_t Bytes64 __attribute__((vector_size(64)));
typedef std::uint32_t Words16 __attribute__((vector_size(64)));

// Adds -1 to the lanes of `negativeMatches` whose pixel, of the vector at
// `from`, matches and is compared, from lane `firstLane` on. Inlined into
// each function per instruction set: a call would pass its vectors between
// code built for different sets.
template <class Bytes, class Words>
[[gnu::always_inline]] inline void AddMatchingLanes(
    const std::uint32_t* screen, const std::uint32_t* picture, const std::uint32_t* compareMask,
    int from, std::uint32_t deltaPixel, std::uint32_t firstLane, Words& negativeMatches) {
    constexpr int kLanes = static_cast<int>(sizeof(Words) / sizeof(std::uint32_t));
    // Adding a scalar to a zero vector puts it in every lane.
    const Bytes delta = reinterpret_cast<Bytes>(Words{} + deltaPixel);
    Words lane;
    for (int l = 0; l < kLanes; ++l) {
        lane[l] = static_cast<std::uint32_t>(l);
    }
    Bytes s;
    Bytes p;
    Words compared;
    // Rows start at any pixel, not at a multiple of the vector size, so the vectors are copied in
    // rather than read through a cast pointer.
    std::memcpy(&s, screen + from, sizeof s);
    std::memcpy(&p, picture + from, sizeof p);
    std::memcpy(&compared, compareMask + from, sizeof compared);
    // Bytes are unsigned, so 10 - 20 would wrap to 246; taking the smaller from the larger gives
    // the true distance, 10.
    const Bytes high = s > p ? s : p;
    const Bytes low = s > p ? p : s;
    // A channel within tolerance becomes 0xFF, so a pixel matches only if its whole word is ones.
    const Words channelsWithin = reinterpret_cast<Words>(high - low <= delta);
    const Words counted = reinterpret_cast<Words>(lane >= Words{} + firstLane);
    // All three masks are all ones or zero, and all ones is -1 when added. A compare mask that was
    // merely nonzero would spoil the sum.
    negativeMatches += (channelsWithin == ~Words{}) & compared & counted;
}

// One row in vectors of as many pixels as `Words` holds; the rest of a row
// at least a vector long in one more vector, ending at the row's end, of
// which only the lanes not yet counted count (pixel by pixel, a picture 70
// pixels wide spent as long on its last 6 pixels as on the 64 before them);
// a shorter row pixel by pixel. Written once with the compiler's vector
// types and inlined into a function per instruction set, which decides the
// instructions used.
template <class Bytes, class Words>
[[gnu::always_inline]] inline int CountRowVector(const std::uint32_t* screen,
                                                 const std::uint32_t* picture,
                                                 const std::uint32_t* compareMask, int count,
                                                 std::uint32_t deltaPixel) {
    constexpr int kLanes = static_cast<int>(sizeof(Words) / sizeof(std::uint32_t));
    Words negativeMatches = {};
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        AddMatchingLanes<Bytes, Words>(screen, picture, compareMask, i, deltaPixel, 0,
                                       negativeMatches);
    }
    // With 70 pixels and 16 lanes the loop stops at 64; this vector starts at 54 and counts from
    // lane 10, which is pixel 64. Without a first lane, pixels 54 to 63 would count twice. The
    // check on count keeps the start from falling before the row.
    if (i < count && count >= kLanes) {
        const int from = count - kLanes;
        AddMatchingLanes<Bytes, Words>(screen, picture, compareMask, from, deltaPixel,
                                       static_cast<std::uint32_t>(i - from), negativeMatches);
        i = count;
    }
    int matches = 0;
    for (int lane = 0; lane < kLanes; ++lane) {
        // A lane with three matches holds 0xFFFFFFFD, which is -3 as an int, so subtracting it
        // adds 3.
        matches -= static_cast<int>(negativeMatches[lane]);
    }
    // Either the whole of a row shorter than a vector or nothing is left for this call.
    return matches +
           CountRowScalar(screen + i, picture + i, compareMask + i, count - i, deltaPixel);
}

// The row counter is a template argument, so each instruction set gets its own function of the
// MatchCounter type and the choice is made once, not per row.
template <int (*CountRow)(const std::uint32_t*, const std::uint32_t*, const std::uint32_t*, int,
                          std::uint32_t)>
int CountMatches(const std::uint32_t* screen, std::ptrdiff_t stridePx,
                 const PreparedPicture& picture, std::uint32_t deltaPixel, int maxMismatches) {
    int matches = 0;
    const std::uint32_t* pictureRow = picture.pixels.data();
    const std::uint32_t* maskRow = picture.compareMask.data();
    for (int y = 0; y < picture.heightPx; ++y) {
        matches += CountRow(screen, pictureRow, maskRow, picture.widthPx, deltaPixel);
        // Entry y + 1 holds the compared pixels of rows 0 to y, so the difference is the
        // mismatches so far. With 300 compared, 280 matched and 19 allowed, 20 have failed and the
        // count stops: even if all later rows matched, the total would stay below ComparedPx() -
        // maxMismatches.
        if (picture.comparedBeforeRow[static_cast<std::size_t>(y) + 1] - matches > maxMismatches) {
            return matches;
        }
        // Screen rows lie a stride apart, while the picture's rows and mask follow each other
        // without gaps.
        screen += stridePx;
        pictureRow += picture.widthPx;
        maskRow += picture.widthPx;
    }
    return matches;
}

// The target attribute allows these instructions in this function alone, so it may run only where
// IsSupported says so.
[[gnu::target("sse4.1")]] int CountRowSse41(const std::uint32_t* screen,
                                            const std::uint32_t* picture,
                                            const std::uint32_t* compareMask, int count,
                                            std::uint32_t deltaPixel) {
    return CountRowVector<Bytes16, Words4>(screen, picture, compareMask, count, deltaPixel);
}

[[gnu::target("avx2")]] int CountRowAvx2(const std::uint32_t* screen, const std::uint32_t* picture,
                                         const std::uint32_t* compareMask, int count,
                                         std::uint32_t deltaPixel) {
    return CountRowVector<Bytes32, Words8>(screen, picture, compareMask, count, deltaPixel);
}

// BW is needed beside F because the channels are compared as bytes, and F alone works on wider
// lanes.
[[gnu::target("avx512f,avx512bw")]] int CountRowAvx512(const std::uint32_t* screen,
                                                       const std::uint32_t* picture,
                                                       const std::uint32_t* compareMask, int count,
                                                       std::uint32_t deltaPixel) {
    return CountRowVector<Bytes64, Words16>(screen, picture, compareMask, count, deltaPixel);
}

}  // namespace

// Avx512 also asks for AVX2, so code that was told Avx512 may use AVX2 functions too.
bool IsSupported(SimdLevel level) {
    switch (level) {
        case SimdLevel::Avx512:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                   __builtin_cpu_supports("avx2");
        case SimdLevel::Avx2:
            return __builtin_cpu_supports("avx2");
        case SimdLevel::Sse41:
            return __builtin_cpu_supports("sse4.1");
        case SimdLevel::Scalar:
            return true;
    }
    return false;
}

// Goes from widest to narrowest, as the first supported level is returned.
SimdLevel BestSimdLevel() {
    for (SimdLevel level : {SimdLevel::Avx512, SimdLevel::Avx2, SimdLevel::Sse41}) {
        if (IsSupported(level)) {
            return level;
        }
    }
    return SimdLevel::Scalar;
}

// Does not ask the processor: a level that IsSupported refuses still gets its function, and
// calling that would hit an illegal instruction.
MatchCounter CounterFor(SimdLevel level) {
    switch (level) {
        case SimdLevel::Avx512:
            return &CountMatches<CountRowAvx512>;
        case SimdLevel::Avx2:
            return &CountMatches<CountRowAvx2>;
        case SimdLevel::Sse41:
            return &CountMatches<CountRowSse41>;
        case SimdLevel::Scalar:
            break;
    }
    return &CountMatches<CountRowScalar>;
}

}  // namespace pxengine
