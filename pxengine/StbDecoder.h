#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "pxengine/Image.h"

namespace pxengine {

// Decodes a BMP or PNG file that has passed the header checks into `image`
// (BGRA, alpha as stored). `hasAlphaChannel` tells whether the file stores
// alpha at all. The decoder may grow no buffer past `growLimitBytes`. False
// with `error` set when the decoder gives up.
bool DecodeWithStb(std::span<const std::uint8_t> file, std::size_t growLimitBytes, Image& image,
                   bool& hasAlphaChannel, std::string& error);

}  // namespace pxengine
