/*
 * Writes images as PNG files through stb_image_write and gives a test a directory that lasts as
 * long as its object.
 */
#include "tests/x11/support/PictureFiles.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace x11test {

bool WritePng(const pxengine::Image& image, const std::filesystem::path& path) {
    std::vector<unsigned char> rgba;
    rgba.reserve(image.pixels.size() * 4);
    // Pixels hold alpha in the top byte, then red, green and blue, while the writer wants the
    // bytes as R, G, B, A: 0xFF102030 becomes 10 20 30 FF.
    for (std::uint32_t pixel : image.pixels) {
        rgba.push_back(static_cast<unsigned char>(pixel >> 16));
        rgba.push_back(static_cast<unsigned char>(pixel >> 8));
        rgba.push_back(static_cast<unsigned char>(pixel));
        rgba.push_back(static_cast<unsigned char>(pixel >> 24));
    }
    return stbi_write_png(path.c_str(), image.width, image.height, 4, rgba.data(),
                          image.width * 4) != 0;
}

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pixhound-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place. If it fails, m_path stays empty and
    // the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) {
        m_path = pattern;
    }
}

TemporaryDirectory::~TemporaryDirectory() {
    if (!m_path.empty()) {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing from the destructor.
        std::filesystem::remove_all(m_path, ignored);
    }
}

}  // namespace x11test
