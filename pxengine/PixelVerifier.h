#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pxengine {

// A picture ready for pixel-by-pixel comparison: its pixels, a word per pixel
// that is all ones where the pixel is compared and zero where it is
// transparent, and how many compared pixels lie above each row.
struct PreparedPicture {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> compareMask;
    std::vector<int> comparedBeforeRow;

    int ComparedPx() const { return comparedBeforeRow.empty() ? 0 : comparedBeforeRow.back(); }
};

// Counts the compared picture pixels that match the screen pixels under the
// picture placed at `screen` (its top-left pixel; rows `stridePx` apart).
// `deltaPixel` holds the per-channel tolerance (alpha 0xFF). Once more than
// `maxMismatches` compared pixels have failed the count may stop early: the
// result is then some number below ComparedPx() - maxMismatches.
using MatchCounter = int (*)(const std::uint32_t* screen, std::ptrdiff_t stridePx,
                             const PreparedPicture& picture, std::uint32_t deltaPixel,
                             int maxMismatches);

enum class SimdLevel { Scalar, Sse41, Avx2, Avx512 };

// The widest level this processor runs. Avx512 stands for AVX-512 F and BW,
// and includes AVX2.
SimdLevel BestSimdLevel();
bool IsSupported(SimdLevel level);
MatchCounter CounterFor(SimdLevel level);

}  // namespace pxengine
