#include "tests/pxengine/PngWriter.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace pxtest {

std::vector<std::uint8_t> WritePng(const pxengine::Image& image, bool withAlpha) {
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> samples;
    for (std::uint32_t pixel : image.pixels) {
        samples.push_back(static_cast<std::uint8_t>(pixel >> 16));
        samples.push_back(static_cast<std::uint8_t>(pixel >> 8));
        samples.push_back(static_cast<std::uint8_t>(pixel));
        if (withAlpha) {
            samples.push_back(static_cast<std::uint8_t>(pixel >> 24));
        }
    }
    std::vector<std::uint8_t> file;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &file, image.width, image.height, channels, samples.data(), image.width * channels);
    return file;
}

}  // namespace pxtest
