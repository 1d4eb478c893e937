/*
 * Counts a picture's pixels by colour, leaving out fully transparent ones where it has alpha, and
 * gives the commonest colour with its share of those counted.
 */
#include "tools/pixhound-find/PlainPicture.h"

#include <unordered_map>

namespace pixhound_find {

DominantColour FindDominantColour(const pxengine::Image& picture) {
    std::unordered_map<std::uint32_t, int> counts;
    int compared = 0;
    for (std::uint32_t pixel : picture.pixels) {
        if (!picture.hasAlpha || (pixel >> 24) != 0) {
            ++counts[pixel & 0xFFFFFF];
            ++compared;
        }
    }
    DominantColour dominant;
    int best = 0;
    for (const auto& [rgb, count] : counts) {
        // The map has no fixed order, so equal counts go to the lower rgb value to keep the result
        // the same.
        if (count > best || (count == best && rgb < dominant.rgb)) {
            best = count;
            dominant.rgb = rgb;
        }
    }
    // A picture with no counted pixel gets share 0 instead of a division by zero.
    dominant.share = compared == 0 ? 0.0 : static_cast<double>(best) / compared;
    return dominant;
}

}  // namespace pixhound_find
