#pragma once

#include <cstdint>
#include <vector>

#include "pxengine/Image.h"

namespace pxtest {

// The PNG file for `image` (BGRA pixels), with an alpha channel when
// `withAlpha` is set.
std::vector<std::uint8_t> WritePng(const pxengine::Image& image, bool withAlpha);

// A PNG file of 8-bit RGB whose image data is `inflated` compressed as it
// is, whatever it holds, so that tests can give the decoder data that is
// laid out by hand (interlaced) or does not fit the picture.
std::vector<std::uint8_t> WriteRgbPngData(int widthPx, int heightPx, bool interlaced,
                                          const std::vector<std::uint8_t>& inflated);

// The image data of an interlaced 8-bit RGB PNG of `image`: the seven
// passes in order, each row with filter byte 0.
std::vector<std::uint8_t> InterlacedRgbRows(const pxengine::Image& image);

}  // namespace pxtest
