#pragma once

#include "pxengine/PixelRect.h"

namespace pxgrab {

// A pixel of the frozen picture the pointer is over; outside it when the
// pointer is beyond its edges.
struct PicturePoint {
    int x = 0;
    int y = 0;
};

// The rectangle a drag from `pressed` to `now` spans in a picture of that
// size: its corners are the top-left corners of the two pixels, whichever
// way the drag went, and it is cut to the picture. Empty for a click
// without a move, or a drag that missed the picture.
// Deliberate: the pixel under the pointer at the release is left out, as
// the rubber band shows it, and an empty rectangle ends nothing: the
// pickers ask again, so a stray click neither saves a picture nor cancels.
pxengine::PixelRect DraggedRect(PicturePoint pressed, PicturePoint now, int widthPx, int heightPx);

}  // namespace pxgrab
