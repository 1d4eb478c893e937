/*
 * Copies a rectangle of a row-major image into an image of its own; the copy checks no bounds, so
 * the rectangle has to pass the test first.
 */
#include "tools/pixhound-grab/PictureCut.h"

#include <algorithm>

namespace pxgrab {

pxengine::Image CutPicture(const pxengine::Image& image, const pxengine::PixelRect& rect) {
    pxengine::Image picture;
    picture.width = rect.WidthPx();
    picture.height = rect.HeightPx();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        // In an image 100 wide, row 1 of a cut at left 5, top 2 starts at 3 * 100 + 5 = 305.
        const std::size_t from = static_cast<std::size_t>(rect.top + y) * image.width + rect.left;
        std::copy_n(image.pixels.data() + from, picture.width,
                    picture.pixels.data() + static_cast<std::size_t>(y) * picture.width);
    }
    return picture;
}

bool InsideImage(const pxengine::PixelRect& rect, int widthPx, int heightPx) {
    // Right and bottom are exclusive, so they may equal the image's size.
    return !rect.Empty() && rect.left >= 0 && rect.top >= 0 && rect.right <= widthPx &&
           rect.bottom <= heightPx;
}

}  // namespace pxgrab
