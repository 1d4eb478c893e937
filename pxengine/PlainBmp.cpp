#include "pxengine/PlainBmp.h"

#include <immintrin.h>

#include <cstdlib>

#include "pxengine/PixelVerifier.h"

namespace pxengine {

namespace {

constexpr std::uint64_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;

constexpr std::uint32_t kOpaque = 0xFF000000u;

void ConvertRowFrom(int x, const std::uint8_t* in, std::uint32_t* out, int widthPx) {
    for (in += static_cast<std::ptrdiff_t>(x) * 3; x < widthPx; ++x, in += 3) {
        out[x] = kOpaque | (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
    }
}

// Eight pixels at a time: each half of the register takes four pixels'
// twelve bytes and spreads them to four words. A load takes sixteen bytes,
// so the last few pixels of a row, whose loads could pass the file's end,
// go one by one.
[[gnu::target("avx2")]] void ConvertRowAvx2(const std::uint8_t* in, std::uint32_t* out,
                                            int widthPx) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0,
                                            1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
    int x = 0;
    for (; x + 10 <= widthPx; x += 8) {
        const std::uint8_t* bytes = in + static_cast<std::ptrdiff_t>(x) * 3;
        const __m256i eight = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(bytes + 12),
                                                  reinterpret_cast<const __m128i*>(bytes));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_or_si256(_mm256_shuffle_epi8(eight, spread), opaque));
    }
    ConvertRowFrom(x, in, out, widthPx);
}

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
    const bool avx2 = IsSupported(SimdLevel::Avx2);
    for (int row = 0; row < heightPx; ++row) {
        const std::uint8_t* in = file.data() + layout.pixelOffset + row * layout.rowBytes;
        std::uint32_t* out =
            image.pixels.data() +
            static_cast<std::size_t>(bottomUp ? heightPx - 1 - row : row) * layout.widthPx;
        if (avx2) {
            ConvertRowAvx2(in, out, layout.widthPx);
        } else {
            ConvertRowFrom(0, in, out, layout.widthPx);
        }
    }
}

}  // namespace pxengine
