#include "pxengine/StbDecoder.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "pxengine/LargePages.h"
#include "pxengine/PictureDecoder.h"

namespace pxengine {
namespace {

// How far the decoder may grow a buffer during the decoding under way, and
// whether it tried to go further.
thread_local std::size_t t_growLimitBytes = SIZE_MAX;
thread_local bool t_growLimitHit = false;

void* GrowWithinLimit(void* buffer, std::size_t bytes) {
    if (bytes > t_growLimitBytes) {
        t_growLimitHit = true;
        return nullptr;
    }
    return std::realloc(buffer, bytes);
}

}  // namespace
}  // namespace pxengine

// Our own instance of the decoder, private to this file: only the two formats
// we read are compiled in, its own size limit matches ours, its buffers sit
// on large pages, and the buffers it grows (PNG data as it is gathered and
// inflated) stay within the limit.
#define STBI_MALLOC(bytes) pxengine::AllocateLarge(bytes)
#define STBI_REALLOC(buffer, bytes) pxengine::GrowWithinLimit(buffer, bytes)
#define STBI_FREE(buffer) std::free(buffer)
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
bool DecodeWithStb(std::span<const std::uint8_t> file, std::size_t growLimitBytes, Image& image,
                   bool& hasAlphaChannel, std::string& error) {
    if (file.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    int widthPx = 0;
    int heightPx = 0;
    int channels = 0;
    constexpr int kRgba = 4;
    t_growLimitBytes = growLimitBytes;
    t_growLimitHit = false;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &widthPx, &heightPx,
                              &channels, kRgba),
        &stbi_image_free);
    t_growLimitBytes = SIZE_MAX;
    if (!rgba) {
        error = t_growLimitHit ? "cannot decode: the image data inflates past the picture's size"
                               : std::string("cannot decode: ") + stbi_failure_reason();
        return false;
    }
    hasAlphaChannel = channels == 2 || channels == 4;
    image.width = widthPx;
    image.height = heightPx;
    const std::size_t count =
        static_cast<std::size_t>(widthPx) * static_cast<std::size_t>(heightPx);
    image.pixels.resize(count);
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
