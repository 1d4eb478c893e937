#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pxengine {

// What a BMP file's headers promise about its pixels, read and checked before
// any decoding so that a lying header can neither make the decoder allocate
// without bound nor let it read past the end of the file.
struct BmpLayout {
    int widthPx = 0;
    int heightPx = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t infoHeaderBytes = 0;
    std::uint64_t pixelOffset = 0;
    std::uint64_t rowBytes = 0;
};

inline constexpr std::uint32_t kBmpCompressionRgb = 0;
inline constexpr std::uint32_t kBmpCompressionBitfields = 3;

// The layout of a BMP file of at most `maxSidePx` pixels a side, or nullopt
// with `error` naming what is wrong.
std::optional<BmpLayout> ReadBmpLayout(std::span<const std::uint8_t> file, int maxSidePx,
                                       std::string& error);

}  // namespace pxengine
