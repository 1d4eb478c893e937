/*
 * Lays out a whole BMP file in memory from a picture and a format. The palette and the pixel rows
 * are built first, because the headers need their sizes: the pixel offset depends on the palette,
 * the file size on both. The bytes then go out in file order: file header, info header with any
 * masks, palette, rows. The helpers append to one vector, so the order of the calls is the layout
 * of the file.
 */
#include "tests/pxengine/BmpWriter.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace pxtest {

namespace {

// Appends the low `bytes` bytes of the value, lowest first, and drops the rest: 0x0A0B in two
// bytes gives 0B 0A.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Places the top bits of an 8-bit channel into the bits of `mask`.
std::uint32_t Pack(std::uint32_t channel, std::uint32_t mask) {
    // A zero mask means the format lacks this channel. It has to leave here, since countr_zero
    // would give 32 and a 32-bit value can't be shifted that far.
    if (mask == 0) {
        return 0;
    }
    const int bits = std::popcount(mask);
    const int shift = std::countr_zero(mask);
    // The mask must be one unbroken run of at most 8 bits, or 8 - bits goes negative. Channel 0x80
    // under mask 0x7C00: 5 bits, shift 10, so 0x80 >> 3 is 16 and the result is 0x4000.
    return ((channel >> (8 - bits)) << shift) & mask;
}

std::uint32_t PackPixel(std::uint32_t bgra, const BmpFormat& format) {
    return Pack((bgra >> 16) & 0xFF, format.redMask) | Pack((bgra >> 8) & 0xFF, format.greenMask) |
           Pack(bgra & 0xFF, format.blueMask) | Pack(bgra >> 24, format.alphaMask);
}

// Collects the distinct colours in order of first appearance, alpha ignored. Row searches the same
// list with the same masking, so it finds each pixel's index.
std::vector<std::uint32_t> PaletteOf(const pxengine::Image& image, int bitsPerPixel) {
    std::vector<std::uint32_t> palette;
    for (std::uint32_t pixel : image.pixels) {
        if (std::find(palette.begin(), palette.end(), pixel & 0xFFFFFF) == palette.end()) {
            palette.push_back(pixel & 0xFFFFFF);
        }
    }
    // An index must fit the depth: at 4 bits 16 colours pass and a 17th throws.
    if (palette.size() > (std::size_t{1} << bitsPerPixel)) {
        throw std::invalid_argument("too many colours for the palette depth");
    }
    return palette;
}

std::vector<std::uint8_t> Row(const pxengine::Image& image, int y, const BmpFormat& format,
                              const std::vector<std::uint32_t>& palette) {
    std::vector<std::uint8_t> row;
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;
    for (int x = 0; x < image.width; ++x) {
        const std::uint32_t pixel = image.At(x, y);
        if (format.bitsPerPixel <= 8) {
            const auto index = static_cast<std::uint32_t>(
                std::find(palette.begin(), palette.end(), pixel & 0xFFFFFF) - palette.begin());
            // Earlier pixels move up, so the leftmost pixel of a byte ends in its highest bits.
            bitBuffer = (bitBuffer << format.bitsPerPixel) | index;
            bitCount += format.bitsPerPixel;
            if (bitCount == 8) {
                row.push_back(static_cast<std::uint8_t>(bitBuffer));
                bitBuffer = 0;
                bitCount = 0;
            }
        } else if (format.bitsPerPixel == 24) {
            PutLe(row, pixel & 0xFFFFFF, 3);
        } else {
            PutLe(row, PackPixel(pixel, format), format.bitsPerPixel / 8);
        }
    }
    // A part-filled last byte is moved to the high end: 1-bit indexes 1, 0, 1 make 5, stored as 5
    // << 5 = 0xA0.
    if (bitCount > 0) {
        row.push_back(static_cast<std::uint8_t>(bitBuffer << (8 - bitCount)));
    }
    // BMP rows take a multiple of 4 bytes: three 24-bit pixels are 9 bytes, padded to 12.
    row.resize((row.size() + 3) / 4 * 4, 0);
    return row;
}

void WriteInfoHeader(std::vector<std::uint8_t>& out, const pxengine::Image& image,
                     const BmpFormat& format, std::size_t pixelBytes, std::size_t paletteSize,
                     bool masksAfterHeader) {
    PutLe(out, static_cast<std::uint32_t>(image.width), 4);
    // A negative height marks rows stored from the top down.
    PutLe(out, static_cast<std::uint32_t>(format.topDown ? -image.height : image.height), 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(format.bitsPerPixel), 2);
    PutLe(out, format.bitfields ? 3 : 0, 4);
    PutLe(out, static_cast<std::uint32_t>(pixelBytes), 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, static_cast<std::uint32_t>(paletteSize), 4);
    PutLe(out, 0, 4);
    if (format.infoHeaderBytes > 40 || masksAfterHeader) {
        PutLe(out, format.redMask, 4);
        PutLe(out, format.greenMask, 4);
        PutLe(out, format.blueMask, 4);
    }
    if (format.infoHeaderBytes > 40) {
        PutLe(out, format.alphaMask, 4);
        // Relies on `out` holding just the 14-byte file header before the info header. A 108-byte
        // header is zero-filled up to byte 122; a 52-byte one loses the alpha mask just written.
        out.resize(14 + format.infoHeaderBytes, 0);
    }
}

}  // namespace

std::vector<std::uint8_t> WriteBmp(const pxengine::Image& image, const BmpFormat& format) {
    const std::vector<std::uint32_t> palette = format.bitsPerPixel <= 8
                                                   ? PaletteOf(image, format.bitsPerPixel)
                                                   : std::vector<std::uint32_t>{};
    const bool core = format.infoHeaderBytes == 12;
    const bool masksAfterHeader = format.bitfields && format.infoHeaderBytes == 40;
    const std::uint32_t paletteEntryBytes = core ? 3 : 4;
    // Must match what is written before the pixels: a 12-byte header with two colours gives 14 +
    // 12 + 2 * 3 = 32.
    const std::uint32_t offset = 14 + format.infoHeaderBytes + (masksAfterHeader ? 12 : 0) +
                                 static_cast<std::uint32_t>(palette.size()) * paletteEntryBytes;
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < image.height; ++i) {
        const std::vector<std::uint8_t> row =
            Row(image, format.topDown ? i : image.height - 1 - i, format, palette);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }

    std::vector<std::uint8_t> out = {'B', 'M'};
    PutLe(out, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    PutLe(out, 0, 4);
    PutLe(out, offset, 4);
    PutLe(out, format.infoHeaderBytes, 4);
    if (core) {
        // The old OS/2 header: 16-bit sizes, bottom-up only, no compression.
        PutLe(out, static_cast<std::uint32_t>(image.width), 2);
        PutLe(out, static_cast<std::uint32_t>(image.height), 2);
        PutLe(out, 1, 2);
        PutLe(out, static_cast<std::uint32_t>(format.bitsPerPixel), 2);
    } else {
        WriteInfoHeader(out, image, format, pixels.size(), palette.size(), masksAfterHeader);
    }
    for (std::uint32_t colour : palette) {
        // Palette colours have a zero top byte, which is the fourth byte of a long entry and is
        // cut from a 3-byte one.
        PutLe(out, colour, static_cast<int>(paletteEntryBytes));
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace pxtest
