#include "pxengine/DominantColour.h"

#include <unordered_map>

namespace pxengine {

DominantColour FindDominantColour(const Image& picture) {
    std::unordered_map<std::uint32_t, int> counts;
    DominantColour dominant;
    for (std::uint32_t pixel : picture.pixels) {
        if (!picture.hasAlpha || (pixel >> 24) != 0) {
            ++counts[pixel & 0xFFFFFF];
            ++dominant.comparedPx;
        }
    }
    for (const auto& [rgb, count] : counts) {
        if (count > dominant.colourPx || (count == dominant.colourPx && rgb < dominant.rgb)) {
            dominant.colourPx = count;
            dominant.rgb = rgb;
        }
    }
    dominant.share = dominant.comparedPx == 0
                         ? 0.0
                         : static_cast<double>(dominant.colourPx) / dominant.comparedPx;
    return dominant;
}

}  // namespace pxengine
