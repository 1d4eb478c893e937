#pragma once

#include "pxengine/Image.h"
#include "pxengine/PixelRect.h"

namespace pxgrab {

// The pixels of `rect` of the image, which must lie wholly inside it.
pxengine::Image CutPicture(const pxengine::Image& image, const pxengine::PixelRect& rect);

// Whether `rect` lies wholly inside an image of that size.
bool InsideImage(const pxengine::PixelRect& rect, int widthPx, int heightPx);

}  // namespace pxgrab
