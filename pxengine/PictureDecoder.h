#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pxengine/Image.h"

namespace pxengine {

// Pictures larger than this a side are refused before anything is allocated.
inline constexpr int kMaxPictureSidePx = 16384;
// Deliberate: pictures are held decoded at 4 bytes a pixel, and one of more
// than 256 MB (8192 x 8192, far above any screen) is refused as too large,
// judged by its header before it is decoded: a small file can claim a
// picture of gigabytes, and decoding it would take seconds and gigabytes on
// every use.
inline constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{256} << 20;
// A picture file larger than this is refused before it is read: twice what
// the largest picture takes decoded holds every BMP or PNG of it.
inline constexpr std::uint64_t kMaxPictureFileBytes = 2 * kMaxPictureBytes;

// Whether a picture of this size is within the limits above.
constexpr bool FitsPictureLimits(std::int64_t widthPx, std::int64_t heightPx) {
    return widthPx <= kMaxPictureSidePx && heightPx <= kMaxPictureSidePx &&
           static_cast<std::uint64_t>(widthPx) * static_cast<std::uint64_t>(heightPx) * 4 <=
               kMaxPictureBytes;
}

// Why there is no picture.
enum class PictureFault {
    // Not a BMP or PNG that can be read, or an error while reading.
    Unreadable,
    // The name is no regular file (a folder, a FIFO, a device, a socket).
    NotAFile,
    // The file or the picture is beyond the limits above.
    TooLarge,
};

// A picture, or the reason there is none.
struct PictureResult {
    std::optional<Image> picture;
    std::string error;
    PictureFault fault = PictureFault::Unreadable;
};

// The error of a picture beyond the limits.
std::string TooLargeError(std::int64_t widthPx, std::int64_t heightPx);

// Decodes a BMP (1, 4, 8, 16, 24 or 32 bits, either row order, BI_RGB or
// BI_BITFIELDS) or a PNG. The picture carries alpha when the file stores an
// alpha channel with any non-zero value; otherwise every pixel is opaque.
PictureResult DecodePicture(std::span<const std::uint8_t> file);

}  // namespace pxengine
