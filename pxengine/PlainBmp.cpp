#include "pxengine/PlainBmp.h"

#include <cstdlib>

namespace pxengine {

namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;

}  // namespace

bool IsPlainBmp(std::span<const std::uint8_t> file, const BmpLayout& layout) {
    const std::uint64_t planesAt =
        kFileHeaderBytes + (layout.infoHeaderBytes == kCoreHeaderBytes ? 8 : 12);
    return layout.bitsPerPixel == 24 && layout.compression == kBmpCompressionRgb &&
           layout.pixelOffset == kFileHeaderBytes + layout.infoHeaderBytes && file[planesAt] == 1 &&
           file[planesAt + 1] == 0;
}

void DecodePlainBmp(std::span<const std::uint8_t> file, const BmpLayout& layout, Image& image) {
    const int heightPx = std::abs(layout.heightPx);
    image.width = layout.widthPx;
    image.height = heightPx;
    image.hasAlpha = false;
    const std::size_t count = static_cast<std::size_t>(layout.widthPx) * heightPx;
    image.pixels.resize(count);
    // Rows run bottom-up unless the height is negative.
    const bool bottomUp = layout.heightPx > 0;
    for (int row = 0; row < heightPx; ++row) {
        const std::uint8_t* in = file.data() + layout.pixelOffset + row * layout.rowBytes;
        std::uint32_t* out =
            image.pixels.data() +
            static_cast<std::size_t>(bottomUp ? heightPx - 1 - row : row) * layout.widthPx;
        for (int x = 0; x < layout.widthPx; ++x, in += 3) {
            out[x] =
                0xFF000000u | (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
        }
    }
}

}  // namespace pxengine
