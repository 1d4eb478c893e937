#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pxengine {

// What a PNG file's chunks promise about its picture, read and checked
// before any decoding so that a lying file can neither make the decoder
// allocate for a picture its data cannot hold nor run past the file's end.
struct PngLayout {
    int widthPx = 0;
    int heightPx = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool interlaced = false;
    // The image data over all IDAT chunks, compressed.
    std::uint64_t compressedBytes = 0;
};

// The layout of a PNG file of at most `maxSidePx` pixels a side whose
// chunks all lie within the file and whose image data can inflate to the
// picture, or nullopt with `error` naming what is wrong.
std::optional<PngLayout> ReadPngLayout(std::span<const std::uint8_t> file, int maxSidePx,
                                       std::string& error);

// How many bytes the image data inflates to: every row of every pass, with
// its filter byte and packed samples.
std::uint64_t InflatedBytes(const PngLayout& layout);

}  // namespace pxengine
