/*
 * Unpacks 32-bit pixels into tightly packed three-byte ones and has stb write them out.
 */
#include "bench/BmpFile.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace pxbench {

bool WriteBmpFile(const std::string& path, const pxengine::Image& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    for (std::uint32_t pixel : image.pixels) {
        // Red goes first, as stb expects, and the top byte is dropped: 0xFF2040A0 becomes 20, 40,
        // A0.
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    return stbi_write_bmp(path.c_str(), image.width, image.height, 3, rgb.data()) != 0;
}

}  // namespace pxbench
