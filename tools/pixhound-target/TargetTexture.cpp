/*
 * Paints an opaque background of pseudo-random grain over faint diagonal stripes, computed from
 * the coordinates alone, so equal sizes give equal images.
 */
#include "tools/pixhound-target/TargetTexture.h"

#include <cstdint>

pxengine::Image TargetTexture(int widthPx, int heightPx) {
    pxengine::Image texture;
    texture.width = widthPx;
    texture.height = heightPx;
    texture.pixels.resize(static_cast<std::size_t>(widthPx) * static_cast<std::size_t>(heightPx));
    for (int y = 0; y < heightPx; ++y) {
        for (int x = 0; x < widthPx; ++x) {
            std::uint32_t hash = static_cast<std::uint32_t>(x) * 374761393u +
                                 static_cast<std::uint32_t>(y) * 668265263u;
            // Unsigned arithmetic wraps on overflow, which keeps the hash well defined and the
            // same on each run.
            hash = (hash ^ (hash >> 13)) * 1274126177u;
            const std::uint32_t grain = hash >> 27;  // 0..31
            // Bands are 12 pixels wide along x + y: sums 0 to 11 add 8, and 12 to 23 add nothing.
            const std::uint32_t stripe = ((x + y) / 12) % 2 == 0 ? 8 : 0;
            // Each channel must stay below 256 or it would spill into its neighbour when packed.
            // The highest red is 180 + 31 + 8 = 219, green 221 and blue 193.
            const std::uint32_t red = 180 + grain + stripe;
            const std::uint32_t green = 190 + grain;
            const std::uint32_t blue = 170 + grain / 2 + stripe;
            texture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(widthPx) +
                           static_cast<std::size_t>(x)] =
                0xFF000000u | red << 16 | green << 8 | blue;
        }
    }
    return texture;
}
