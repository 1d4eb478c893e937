#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <span>
#include <vector>

#include "pxengine/PictureFinder.h"

namespace pxfuzz {

// The finders, one per SIMD level, that an input is checked with: the one
// named by what is left of the input, so that a run costs one level's
// search and the runs together cover them all; every one when nothing is
// left, as for the corpus's inputs made before the choice, each checked at
// every level as when it once failed.
inline std::span<pxengine::PictureFinder> FindersForInput(
    FuzzedDataProvider& input, std::vector<pxengine::PictureFinder>& finders) {
    if (input.remaining_bytes() == 0) {
        return finders;
    }
    return std::span(finders).subspan(
        input.ConsumeIntegralInRange<std::size_t>(0, finders.size() - 1), 1);
}

}  // namespace pxfuzz
