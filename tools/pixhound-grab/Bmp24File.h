#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pxengine/Image.h"

namespace pxgrab {

// The picture as a BMP file of 24 bits a pixel: rows bottom-up, each padded
// to a multiple of 4 bytes, no palette, no compression; the form the engine
// reads fastest. Alpha is dropped: a capture has none.
std::vector<std::uint8_t> EncodeBmp24(const pxengine::Image& picture);

// Writes EncodeBmp24(picture) to the file named by UTF-8 text, replacing it
// when it exists. Only a file written whole and closed without error takes
// the name; on any failure `error` says why, and what stood under the name
// before (an older picture, or nothing) stays as it was.
bool SaveBmp24(const std::string& utf8Name, const pxengine::Image& picture, std::string& error);

}  // namespace pxgrab
