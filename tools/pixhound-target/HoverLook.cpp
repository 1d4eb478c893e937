#include "tools/pixhound-target/HoverLook.h"

#include <algorithm>
#include <unordered_map>

pxengine::Image HoverLook(const pxengine::Image& picture) {
    std::unordered_map<std::uint32_t, int> counts;
    for (const std::uint32_t pixel : picture.pixels) {
        ++counts[pixel];
    }
    pxengine::Image hovered = picture;
    if (counts.empty()) {
        return hovered;
    }
    // Ties go to the smaller colour, so that the look does not depend on the
    // map's order.
    const auto body = std::ranges::max_element(counts, [](const auto& left, const auto& right) {
        return left.second < right.second ||
               (left.second == right.second && left.first > right.first);
    });
    const std::uint32_t bodyColour = body->first;
    // A transparent body stays transparent: only its colour changes.
    const std::uint32_t tint = (kHoverTint & 0x00FFFFFFu) | (bodyColour & 0xFF000000u);
    std::ranges::replace(hovered.pixels, bodyColour, tint);
    return hovered;
}
