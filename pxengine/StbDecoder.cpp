#include "pxengine/StbDecoder.h"

#include <climits>
#include <memory>

#include "pxengine/PictureDecoder.h"

// Our own instance of the decoder, private to this file: only the two formats
// we read are compiled in, and its own size limit matches ours.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS pxengine::kMaxPictureSidePx
#include <stb/stb_image.h>

namespace pxengine {

// Optimised GCC builds inline the decoder's reader here and then warn about
// its callback fields, which a decoder reading from memory never uses.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
bool DecodeWithStb(std::span<const std::uint8_t> file, Image& image, bool& hasAlphaChannel,
                   std::string& error) {
    if (file.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    int widthPx = 0;
    int heightPx = 0;
    int channels = 0;
    constexpr int kRgba = 4;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &widthPx, &heightPx,
                              &channels, kRgba),
        &stbi_image_free);
    if (!rgba) {
        error = std::string("cannot decode: ") + stbi_failure_reason();
        return false;
    }
    hasAlphaChannel = channels == 2 || channels == 4;
    image.width = widthPx;
    image.height = heightPx;
    image.pixels.resize(static_cast<std::size_t>(widthPx) * static_cast<std::size_t>(heightPx));
    const stbi_uc* source = rgba.get();
    for (std::uint32_t& pixel : image.pixels) {
        pixel = (std::uint32_t{source[3]} << 24) | (std::uint32_t{source[0]} << 16) |
                (std::uint32_t{source[1]} << 8) | source[2];
        source += kRgba;
    }
    return true;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace pxengine
