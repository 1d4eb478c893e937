#include "tools/pixhound-grab/Bmp24File.h"

#include <string_view>

#include "pxengine/WholeFile.h"

namespace pxgrab {

namespace {

// The file header (14 bytes) and the 40-byte info header.
constexpr std::size_t kHeaderBytes = 54;
// 72 dots an inch, as pixels a metre.
constexpr std::uint32_t kPixelsPerMetre = 2835;

// Stores `value` at `at` of the headers, least significant byte first.
void Store(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const pxengine::Image& picture) {
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.width) * 3 + 3) / 4 * 4;
    const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(picture.height);
    // Zero-filled: the fields left alone and every row's padding stay 0.
    std::vector<std::uint8_t> file(kHeaderBytes + pixelBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    Store(file, 2, static_cast<std::uint32_t>(file.size()), 4);
    Store(file, 10, kHeaderBytes, 4);
    Store(file, 14, kHeaderBytes - 14, 4);
    Store(file, 18, static_cast<std::uint32_t>(picture.width), 4);
    // A positive height: the last row first.
    Store(file, 22, static_cast<std::uint32_t>(picture.height), 4);
    Store(file, 26, 1, 2);   // planes
    Store(file, 28, 24, 2);  // bits a pixel; compression (30) stays 0, none
    Store(file, 34, static_cast<std::uint32_t>(pixelBytes), 4);
    Store(file, 38, kPixelsPerMetre, 4);
    Store(file, 42, kPixelsPerMetre, 4);
    for (int y = 0; y < picture.height; ++y) {
        std::size_t at = kHeaderBytes + rowBytes * static_cast<std::size_t>(picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x, at += 3) {
            // B, G, R: the low three bytes of the engine's pixel.
            Store(file, at, picture.At(x, y), 3);
        }
    }
    return file;
}

bool SaveBmp24(const std::string& utf8Name, const pxengine::Image& picture, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeBmp24(picture);
    // Whole or not at all, so that an older picture of that name stays as
    // it was until the new one is whole and a running scan never reads half
    // a picture.
    return pxengine::WriteFileWhole(
        utf8Name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        error);
}

}  // namespace pxgrab
