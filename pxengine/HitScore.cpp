/*
 * Works out a matched share in whole hundredths, cut rather than rounded: 199 of 200 gives 0.99.
 */
#include "pxengine/HitScore.h"

#include <cstdint>

namespace pxengine {

int ShareInHundredths(int partPx, int wholePx) {
    // Multiplied in 64 bits, since 100 times some 21.5 million pixels overflows an int.
    return wholePx == 0 ? 0 : static_cast<int>(std::int64_t{partPx} * 100 / wholePx);
}

std::string HitScore::Text() const {
    const int hundredths = ShareInHundredths(matchedPx, comparedPx);
    const int fraction = hundredths % 100;
    return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") +
           std::to_string(fraction);
}

}  // namespace pxengine
