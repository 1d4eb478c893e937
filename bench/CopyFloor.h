#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace pxbench {

// A plain copy of `pixels` into a buffer kept across iterations: the floor
// under anything that has to look at every pixel once.
void CopyFloor(benchmark::State& state, const std::vector<std::uint32_t>* pixels);

}  // namespace pxbench
