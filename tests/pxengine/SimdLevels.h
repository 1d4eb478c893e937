#pragma once

#include <vector>

#include "pxengine/PixelVerifier.h"

namespace pxtest {

// Every SIMD level this processor runs, the scalar one first: code chosen by
// level is held to the same answers at each.
std::vector<pxengine::SimdLevel> SupportedSimdLevels();

}  // namespace pxtest
