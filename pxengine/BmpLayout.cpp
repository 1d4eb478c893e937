/*
 * Reads the headers step by step, each check guarding the reads and arithmetic after it. The first
 * failure sets the error and ends the reading, so a returned layout has a supported depth and
 * compression, and pixel rows that lie wholly inside the file.
 */
#include "pxengine/BmpLayout.h"

#include <cstdlib>

namespace pxengine {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;

// Goes from the highest byte down, so 2C 01 gives 0x012C, or 300. The caller must have checked
// that the bytes exist.
std::uint32_t ReadLe(std::span<const std::uint8_t> bytes, std::size_t offset, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    }
    return value;
}

bool IsKnownInfoHeaderSize(std::uint32_t bytes) {
    return bytes == kCoreHeaderBytes || bytes == 40 || bytes == 56 || bytes == 108 || bytes == 124;
}

bool IsSupportedDepth(int bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
           bitsPerPixel == 24 || bitsPerPixel == 32;
}

}  // namespace

std::optional<BmpLayout> ReadBmpLayout(std::span<const std::uint8_t> file, int maxSidePx,
                                       std::string& error) {
    // The 4 bytes past the file header hold the info header's size, which is read before the rest
    // can be measured.
    if (file.size() < kFileHeaderBytes + 4 || file[0] != 'B' || file[1] != 'M') {
        error = "not a BMP file";
        return std::nullopt;
    }
    BmpLayout layout;
    layout.pixelOffset = ReadLe(file, 10, 4);
    layout.infoHeaderBytes = ReadLe(file, 14, 4);
    if (!IsKnownInfoHeaderSize(layout.infoHeaderBytes)) {
        error = "unsupported BMP header";
        return std::nullopt;
    }
    // The size is one of the known ones by now, so the sum is small, and passing this covers the
    // fixed offsets read below.
    if (file.size() < kFileHeaderBytes + layout.infoHeaderBytes) {
        error = "truncated BMP header";
        return std::nullopt;
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The core header has 16-bit unsigned sides and no compression field, so compression keeps its
    // default of 0, plain RGB.
    if (layout.infoHeaderBytes == kCoreHeaderBytes) {
        width = ReadLe(file, 18, 2);
        height = ReadLe(file, 20, 2);
        layout.bitsPerPixel = static_cast<int>(ReadLe(file, 24, 2));
    } else {
        width = static_cast<std::int32_t>(ReadLe(file, 18, 4));
        // Signed, because a negative height marks rows stored from the top down; the layout keeps
        // the sign.
        height = static_cast<std::int32_t>(ReadLe(file, 22, 4));
        layout.bitsPerPixel = static_cast<int>(ReadLe(file, 28, 2));
        layout.compression = ReadLe(file, 30, 4);
    }
    // The 64-bit values let std::abs take even the lowest 32-bit height without overflow.
    if (width <= 0 || height == 0 || width > maxSidePx || std::abs(height) > maxSidePx) {
        error = "BMP size " + std::to_string(width) + " x " + std::to_string(height) +
                " is empty or larger than " + std::to_string(maxSidePx) + " pixels a side";
        return std::nullopt;
    }
    if (!IsSupportedDepth(layout.bitsPerPixel)) {
        error = "unsupported BMP depth of " + std::to_string(layout.bitsPerPixel) + " bits";
        return std::nullopt;
    }
    if (layout.compression != kBmpCompressionRgb &&
        layout.compression != kBmpCompressionBitfields) {
        error = "unsupported BMP compression " + std::to_string(layout.compression);
        return std::nullopt;
    }
    layout.widthPx = static_cast<int>(width);
    layout.heightPx = static_cast<int>(height);
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4 gives 12
    // bytes.
    layout.rowBytes = (static_cast<std::uint64_t>(width) * layout.bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t pixelBytes = layout.rowBytes * static_cast<std::uint64_t>(std::abs(height));
    // The offset is compared first so that the subtraction cannot wrap.
    if (layout.pixelOffset > file.size() || file.size() - layout.pixelOffset < pixelBytes) {
        error = "truncated BMP: the pixels need " + std::to_string(pixelBytes) + " bytes";
        return std::nullopt;
    }
    return layout;
}

}  // namespace pxengine
