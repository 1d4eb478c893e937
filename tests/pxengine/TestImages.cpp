/*
 * Makes small test pictures and compares them. Everything starts from a filled image, which is
 * then overwritten with seeded noise, a copied part or a pasted piece. Pixels are stored row by
 * row without padding, so an index is y * width + x throughout.
 */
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
        // Alpha is forced to opaque and only the colour is random; the same seed and size give the
        // same picture again.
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

// Nothing is clipped, so the piece must fit at x, y: a column past the right edge would land at
// the start of the next row.
void Paste(pxengine::Image& image, const pxengine::Image& piece, int x, int y) {
    for (int row = 0; row < piece.height; ++row) {
        for (int column = 0; column < piece.width; ++column) {
            image.pixels[static_cast<std::size_t>(y + row) * image.width + x + column] =
                piece.At(column, row);
        }
    }
}

pxengine::Image Button(std::uint32_t label) {
    constexpr std::uint32_t kFrame = 0xFF202020;
    pxengine::Image button = Filled(40, 16, 0xFFFFFFFF);
    for (int x = 0; x < 40; ++x) {
        button.pixels[static_cast<std::size_t>(x)] = kFrame;
        button.pixels[static_cast<std::size_t>(15) * 40 + x] = kFrame;
    }
    for (int y = 0; y < 16; ++y) {
        button.pixels[static_cast<std::size_t>(y) * 40] = kFrame;
        button.pixels[static_cast<std::size_t>(y) * 40 + 39] = kFrame;
    }
    // The label covers columns 13 to 26 and rows 5 to 10, clear of the frame, so buttons with
    // different seeds differ only there.
    Paste(button, Noise(14, 6, label), 13, 5);
    return button;
}

std::string DifferenceFromPart(const pxengine::Image& picture, const pxengine::Image& image, int x,
                               int y) {
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            // Alpha is masked off on both sides, so pixels that differ in alpha alone count as
            // equal.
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
    // An empty text means that no pixel differed.
    return {};
}

}  // namespace pxtest
