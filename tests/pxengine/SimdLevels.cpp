/*
 * Puts a fixed list of SIMD levels through IsSupported and keeps its order, so that tests can loop
 * over the levels usable here.
 */
#include "tests/pxengine/SimdLevels.h"

namespace pxtest {

std::vector<pxengine::SimdLevel> SupportedSimdLevels() {
    std::vector<pxengine::SimdLevel> levels;
    for (pxengine::SimdLevel level : {pxengine::SimdLevel::Scalar, pxengine::SimdLevel::Sse41,
                                      pxengine::SimdLevel::Avx2, pxengine::SimdLevel::Avx512}) {
        if (pxengine::IsSupported(level)) {
            levels.push_back(level);
        }
    }
    return levels;
}

}  // namespace pxtest
