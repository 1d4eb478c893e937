#pragma once

#include <benchmark/benchmark.h>

#include "pxengine/Image.h"

namespace pxbench {

// A plain copy of `pixels` into a buffer kept across iterations: the floor
// under anything that has to look at every pixel once.
void CopyFloor(benchmark::State& state, const pxengine::PixelBuffer* pixels);

}  // namespace pxbench
