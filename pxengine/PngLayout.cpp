/*
 * Reads a PNG's size and pixel format without decoding it, and refuses files whose structure
 * cannot hold the picture they announce. ReadPngLayout checks the signature and the header, walks
 * the chunks while adding up the compressed image data, and finally compares that sum with what
 * InflatedBytes says the picture needs. The order matters: each step reads only bytes that an
 * earlier one found to be there, and the size is reckoned from a colour type and depth already
 * checked. A refusal returns no layout and leaves its reason in `error`.
 */
#include "pxengine/PngLayout.h"

#include <algorithm>
#include <array>

namespace pxengine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length and type before a chunk's data, its CRC after it.
constexpr std::uint64_t kChunkFrameBytes = 12;
// Two four-byte sides and five single bytes.
constexpr std::uint32_t kHeaderDataBytes = 13;
// Deflate spends at least two bits on a match of at most 258 bytes.
constexpr std::uint64_t kMaxInflation = 1032;

// Packs a name as ReadBe32 would read it from the file, so "IHDR" is 0x49484452. The parameter
// takes four letters and the terminator; a name of another length does not compile.
constexpr std::uint32_t ChunkType(const char (&name)[5]) {
    return (std::uint32_t{static_cast<std::uint8_t>(name[0])} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(name[1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(name[2])} << 8) |
           static_cast<std::uint8_t>(name[3]);
}

// The caller must know that four bytes lie at `offset`, as nothing is checked here. Bytes 00 00 01
// 00 give 256.
std::uint32_t ReadBe32(std::span<const std::uint8_t> bytes, std::uint64_t offset) {
    return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
           (std::uint32_t{bytes[offset + 2]} << 8) | bytes[offset + 3];
}

// Samples per pixel. A palette picture, type 3, stores one index per pixel, hence 1 and not 3; an
// unknown type gives 0.
int Channels(int colourType) {
    switch (colourType) {
        case 0:
        case 3:
            return 1;
        case 4:
            return 2;
        case 2:
            return 3;
        case 6:
            return 4;
        default:
            return 0;
    }
}

// Refusing unknown colour types here keeps the 0 of Channels out of the size check in
// ReadPngLayout.
bool IsValidDepth(int colourType, int bitDepth) {
    switch (colourType) {
        case 0:
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 ||
                   bitDepth == 16;
        case 3:
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        case 2:
        case 4:
        case 6:
            return bitDepth == 8 || bitDepth == 16;
        default:
            return false;
    }
}

// `data` is the header chunk's data alone, so offsets count from its start, and it must be 13
// bytes long.
bool ReadHeader(std::span<const std::uint8_t> data, int maxSidePx, PngLayout& layout,
                std::string& error) {
    const std::uint32_t widthPx = ReadBe32(data, 0);
    const std::uint32_t heightPx = ReadBe32(data, 4);
    const auto maxPx = static_cast<std::uint32_t>(maxSidePx);
    // Compared while still unsigned: a side of 0x80000000 would turn negative as an int and slip
    // under the limit.
    if (widthPx == 0 || heightPx == 0 || widthPx > maxPx || heightPx > maxPx) {
        error = "PNG size " + std::to_string(widthPx) + " x " + std::to_string(heightPx) +
                " is empty or larger than " + std::to_string(maxPx) + " pixels a side";
        return false;
    }
    layout.widthPx = static_cast<int>(widthPx);
    layout.heightPx = static_cast<int>(heightPx);
    layout.bitDepth = data[8];
    layout.colourType = data[9];
    layout.interlaced = data[12] != 0;
    if (!IsValidDepth(layout.colourType, layout.bitDepth)) {
        error = "unsupported PNG colour type " + std::to_string(layout.colourType) + " with " +
                std::to_string(layout.bitDepth) + "-bit samples";
        return false;
    }
    return true;
}

}  // namespace

std::optional<PngLayout> ReadPngLayout(std::span<const std::uint8_t> file, int maxSidePx,
                                       std::string& error) {
    // The size comes first because std::equal reads eight bytes of the file unasked.
    if (file.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        error = "not a PNG file";
        return std::nullopt;
    }
    // The size test, 8 + 12 + 13 = 33 bytes, must come before the two reads. The first chunk has
    // its length at 8, its type at 12 and its data at 16.
    if (file.size() < kSignature.size() + kChunkFrameBytes + kHeaderDataBytes ||
        ReadBe32(file, 8) != kHeaderDataBytes || ReadBe32(file, 12) != ChunkType("IHDR")) {
        error = "truncated PNG header";
        return std::nullopt;
    }
    PngLayout layout;
    if (!ReadHeader(file.subspan(16, kHeaderDataBytes), maxSidePx, layout, error)) {
        return std::nullopt;
    }
    // The decoder reads chunks up to IEND and trusts their lengths.
    for (std::uint64_t offset = kSignature.size(); offset < file.size();) {
        const std::uint64_t left = file.size() - offset;
        // Subtracting from what is left, once that is known to be at least 12, cannot wrap. With
        // 20 bytes left a chunk may hold 8 bytes of data; 9 is refused.
        if (left < kChunkFrameBytes || ReadBe32(file, offset) > left - kChunkFrameBytes) {
            error = "cannot decode: truncated PNG, a chunk runs past the end of the file";
            return std::nullopt;
        }
        const std::uint32_t length = ReadBe32(file, offset);
        const std::uint32_t type = ReadBe32(file, offset + 4);
        if (type == ChunkType("IDAT")) {
            // Image data may be split over several chunks, so their lengths add up.
            layout.compressedBytes += length;
        } else if (type == ChunkType("IEND")) {
            break;
        }
        offset += kChunkFrameBytes + length;
    }
    // An 8-bit RGB picture of 1000 x 1000 inflates to 3,001,000 bytes and so needs at least 2908
    // compressed ones. A file without image data fails here too, since its sum is 0.
    if (InflatedBytes(layout) > kMaxInflation * layout.compressedBytes) {
        error = "cannot decode: truncated PNG, " + std::to_string(layout.compressedBytes) +
                " bytes of image data cannot hold a picture of " + std::to_string(layout.widthPx) +
                " x " + std::to_string(layout.heightPx);
        return std::nullopt;
    }
    return layout;
}

// The bytes of the rows after decompression, before they are unfiltered: one filter byte per row,
// then its samples rounded up to whole bytes. Five pixels of 1 bit take 1 + 1 bytes.
std::uint64_t InflatedBytes(const PngLayout& layout) {
    const auto bitsPerPixel =
        static_cast<std::uint64_t>(Channels(layout.colourType) * layout.bitDepth);
    const auto passBytes = [&](std::uint64_t widthPx, std::uint64_t heightPx) {
        // A pass without columns has no rows either; the formula alone would still count a filter
        // byte for each.
        return widthPx == 0 ? 0 : heightPx * (1 + (widthPx * bitsPerPixel + 7) / 8);
    };
    const auto widthPx = static_cast<std::uint64_t>(layout.widthPx);
    const auto heightPx = static_cast<std::uint64_t>(layout.heightPx);
    if (!layout.interlaced) {
        return passBytes(widthPx, heightPx);
    }
    // Adam7: the first column and row of each pass, and its steps.
    struct Pass {
        std::uint64_t x, y, stepX, stepY;
    };
    constexpr Pass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::uint64_t bytes = 0;
    for (const Pass& pass : kPasses) {
        // Columns from pass.x on, in steps, rounded up. For x = 4 and step 8, a width of 5 gives 1
        // and a width of 4 gives 0; the test also keeps the unsigned subtraction from wrapping.
        const std::uint64_t passWidth =
            widthPx > pass.x ? (widthPx - pass.x + pass.stepX - 1) / pass.stepX : 0;
        const std::uint64_t passHeight =
            heightPx > pass.y ? (heightPx - pass.y + pass.stepY - 1) / pass.stepY : 0;
        // Passes have filter bytes and rounding of their own, so interlacing takes more: 8 x 8
        // pixels of 8-bit grey need 79 bytes instead of 72.
        bytes += passBytes(passWidth, passHeight);
    }
    return bytes;
}

}  // namespace pxengine
