#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pxengine/Image.h"

namespace pxengine {

// Pictures larger than this a side are refused before anything is allocated.
inline constexpr int kMaxPictureSidePx = 16384;

// A picture, or the reason there is none.
struct PictureResult {
    std::optional<Image> picture;
    std::string error;
};

// Decodes a BMP (1, 4, 8, 16, 24 or 32 bits, either row order, BI_RGB or
// BI_BITFIELDS) or a PNG. The picture carries alpha when the file stores an
// alpha channel with any non-zero value; otherwise every pixel is opaque.
PictureResult DecodePicture(std::span<const std::uint8_t> file);

}  // namespace pxengine
