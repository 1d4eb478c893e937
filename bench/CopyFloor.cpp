/*
 * Times a memcpy of a whole pixel buffer.
 */
#include "bench/CopyFloor.h"

#include <cstring>

namespace pxbench {

void CopyFloor(benchmark::State& state, const pxengine::PixelBuffer* pixels) {
    pxengine::PixelBuffer copy(pixels->size());
    for (auto _ : state) {
        std::memcpy(copy.data(), pixels->data(), pixels->size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(copy.data());
        // Counts the copied bytes as observed, so the compiler cannot drop the copy.
        benchmark::ClobberMemory();
    }
}

}  // namespace pxbench
