#pragma once

#include <cstdint>

#include "pxengine/PixelVerifier.h"

namespace pxengine {

// The inner loops of the colour-group bound, one set per instruction set.
//
// Counts of the (four) colour groups travel packed in a 64-bit word, 16 bits
// a group, lowest group lowest: a column's counts over the picture's height,
// and running sums of those along a row. A sum may wrap; the difference of
// two sums is exact while every group's count in a window stays below 65536,
// which a window of at most 65535 pixels guarantees.
struct BoundKernels {
    // Adds the groups of a row entering the window to the column counts and
    // takes away those of the row leaving it (one byte of group bits per
    // pixel); the entering row's groups then take the leaving row's place.
    // Writes the running sums of the new counts: sums[0] = 0 and
    // sums[x + 1] = sums[x] + columns[x].
    void (*slideColumns)(const std::uint8_t* entering, std::uint8_t* leaving,
                         std::uint64_t* columns, std::uint64_t* sums, int widthPx);
    // The first position x in [from, end) whose bound, the sum over groups
    // of min(picture count, window count) with the window's counts given by
    // sums[x + pictureWidthPx] - sums[x], reaches `required`; `end` when none.
    int (*nextCandidate)(const std::uint64_t* sums, int from, int end, int pictureWidthPx,
                         std::uint64_t pictureCounts, int required);
};

BoundKernels BoundKernelsFor(SimdLevel level);

}  // namespace pxengine
