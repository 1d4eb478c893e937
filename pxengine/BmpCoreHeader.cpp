/*
 * Writes the new file front to back: file header, info header, palette, then the pixel rows as
 * they were. Positions and sizes come from the layout and are not checked again here, so it must
 * be one that ReadBmpLayout returned for the same bytes.
 */
#include "pxengine/BmpCoreHeader.h"

#include <algorithm>

namespace pxengine {

namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    // Low byte first: 1078, or 0x436, in 4 bytes goes out as 36 04 00 00.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace

std::vector<std::uint8_t> WidenCorePaletteBmp(std::span<const std::uint8_t> file,
                                              const BmpLayout& layout, std::string& error) {
    const std::uint64_t paletteStart = kFileHeaderBytes + kCoreHeaderBytes;
    // The core header stores no palette length, so it is taken from the gap before the pixels,
    // capped at the colours the depth can index. At 4 bits with pixels at 74, (74 - 26) / 3 gives
    // 16. The comparison first keeps the unsigned subtraction from wrapping.
    const std::uint64_t entries =
        layout.pixelOffset > paletteStart
            ? std::min<std::uint64_t>((layout.pixelOffset - paletteStart) / 3,
                                      std::uint64_t{1} << layout.bitsPerPixel)
            : 0;
    if (entries == 0) {
        error = "BMP palette missing";
        return {};
    }
    const auto pixelOffset =
        static_cast<std::uint32_t>(kFileHeaderBytes + kInfoHeaderBytes + entries * 4);
    const std::uint64_t pixelBytes = layout.rowBytes * static_cast<std::uint64_t>(layout.heightPx);
    std::vector<std::uint8_t> out = {'B', 'M'};
    PutLe(out, static_cast<std::uint32_t>(pixelOffset + pixelBytes), 4);
    PutLe(out, 0, 4);
    PutLe(out, pixelOffset, 4);
    PutLe(out, kInfoHeaderBytes, 4);
    PutLe(out, static_cast<std::uint32_t>(layout.widthPx), 4);
    PutLe(out, static_cast<std::uint32_t>(layout.heightPx), 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(layout.bitsPerPixel), 2);
    // Compression, image size and the two resolutions: all zero.
    out.resize(out.size() + 4 * 4, 0);
    // Written out because 0 would mean a full palette, and this one may be shorter.
    PutLe(out, static_cast<std::uint32_t>(entries), 4);
    PutLe(out, 0, 4);
    for (std::uint64_t i = 0; i < entries; ++i) {
        const auto entry = file.subspan(static_cast<std::size_t>(paletteStart + i * 3), 3);
        out.insert(out.end(), entry.begin(), entry.end());
        out.push_back(0);
    }
    const auto pixels = file.subspan(static_cast<std::size_t>(layout.pixelOffset),
                                     static_cast<std::size_t>(pixelBytes));
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace pxengine
