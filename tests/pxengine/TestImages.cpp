#include "tests/pxengine/TestImages.h"

#include <cstdio>
#include <random>

namespace pxtest {

pxengine::Image Filled(int widthPx, int heightPx, std::uint32_t pixel) {
    pxengine::Image image;
    image.width = widthPx;
    image.height = heightPx;
    image.pixels.assign(static_cast<std::size_t>(widthPx) * heightPx, pixel);
    return image;
}

pxengine::Image Noise(int widthPx, int heightPx, std::uint32_t seed) {
    pxengine::Image image = Filled(widthPx, heightPx, 0);
    std::mt19937 random(seed);
    for (std::uint32_t& pixel : image.pixels) {
        pixel = 0xFF000000u | (random() & 0xFFFFFF);
    }
    return image;
}

pxengine::Image Crop(const pxengine::Image& image, int x, int y, int widthPx, int heightPx) {
    pxengine::Image piece = Filled(widthPx, heightPx, 0);
    for (int row = 0; row < heightPx; ++row) {
        for (int column = 0; column < widthPx; ++column) {
            piece.pixels[static_cast<std::size_t>(row) * widthPx + column] =
                image.At(x + column, y + row);
        }
    }
    return piece;
}

void Paste(pxengine::Image& image, const pxengine::Image& piece, int x, int y) {
    for (int row = 0; row < piece.height; ++row) {
        for (int column = 0; column < piece.width; ++column) {
            image.pixels[static_cast<std::size_t>(y + row) * image.width + x + column] =
                piece.At(column, row);
        }
    }
}

std::string DifferenceFromPart(const pxengine::Image& picture, const pxengine::Image& image, int x,
                               int y) {
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            const std::uint32_t got = picture.At(column, row) & 0xFFFFFF;
            const std::uint32_t wanted = image.At(x + column, y + row) & 0xFFFFFF;
            if (got != wanted) {
                char text[64];
                std::snprintf(text, sizeof text, "at %d,%d of the picture: %06X, not %06X", column,
                              row, static_cast<unsigned>(got), static_cast<unsigned>(wanted));
                return text;
            }
        }
    }
    return {};
}

}  // namespace pxtest
