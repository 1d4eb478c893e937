/*
 * Turns the two ends of a drag into a rectangle by taking the lower and higher of each coordinate,
 * then cuts it to the picture.
 */
#include "tools/pixhound-grab/DragRectangle.h"

#include <algorithm>

namespace pxgrab {

pxengine::PixelRect DraggedRect(PicturePoint pressed, PicturePoint now, int widthPx, int heightPx) {
    const pxengine::PixelRect spanned{std::min(pressed.x, now.x), std::min(pressed.y, now.y),
                                      std::max(pressed.x, now.x), std::max(pressed.y, now.y)};
    const pxengine::PixelRect cut = pxengine::Intersect(spanned, {0, 0, widthPx, heightPx});
    // Any empty cut becomes the same all-zero rectangle, wherever the drag was.
    return cut.Empty() ? pxengine::PixelRect{} : cut;
}

}  // namespace pxgrab
