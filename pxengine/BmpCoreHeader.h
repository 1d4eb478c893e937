#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pxengine/BmpLayout.h"

namespace pxengine {

// The decoder misreads the 3-byte palette entries of BMPs with the old
// 12-byte core header. This rewrites such a file with a 40-byte header and a
// 4-byte palette, same pixels; empty with `error` set when it has no palette.
std::vector<std::uint8_t> WidenCorePaletteBmp(std::span<const std::uint8_t> file,
                                              const BmpLayout& layout, std::string& error);

inline bool IsCorePaletteBmp(const BmpLayout& layout) {
    return layout.infoHeaderBytes == 12 && layout.bitsPerPixel <= 8;
}

}  // namespace pxengine
