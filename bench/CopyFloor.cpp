#include "bench/CopyFloor.h"

#include <cstring>

namespace pxbench {

void CopyFloor(benchmark::State& state, const std::vector<std::uint32_t>* pixels) {
    std::vector<std::uint32_t> copy(pixels->size());
    for (auto _ : state) {
        std::memcpy(copy.data(), pixels->data(), pixels->size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace pxbench
