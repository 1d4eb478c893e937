/*
 * Fills pictures with repeatable noise and copies rectangles out of and into them; coordinates are
 * used as given, so the caller keeps each rectangle inside the image.
 */
#include "tests/x11/support/TestPatterns.h"

#include <random>

namespace x11test {

pxengine::Image NoiseImage(int widthPx, int heightPx, std::uint32_t seed) {
    pxengine::Image image{widthPx, heightPx, {}, false};
    // The standard fixes this generator's sequence, so one seed gives the same picture on each
    // run.
    std::mt19937 random(seed);
    image.pixels.resize(static_cast<std::size_t>(widthPx) * heightPx);
    for (std::uint32_t& pixel : image.pixels) {
        pixel = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    return image;
}

pxengine::Image Crop(const pxengine::Image& image, int x, int y, int widthPx, int heightPx) {
    pxengine::Image part{widthPx, heightPx, {}, image.hasAlpha};
    part.pixels.reserve(static_cast<std::size_t>(widthPx) * heightPx);
    for (int row = 0; row < heightPx; ++row) {
        for (int column = 0; column < widthPx; ++column) {
            part.pixels.push_back(image.At(x + column, y + row));
        }
    }
    return part;
}

void Paste(const pxengine::Image& picture, int x, int y, pxengine::Image& image) {
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            // Pixels lie row by row: with an image 100 wide and a paste at (10, 5), the picture's
            // pixel (2, 1) goes to index (5 + 1) * 100 + 10 + 2 = 612.
            image.pixels[static_cast<std::size_t>(y + row) * image.width + x + column] =
                picture.At(column, row);
        }
    }
}

}  // namespace x11test
