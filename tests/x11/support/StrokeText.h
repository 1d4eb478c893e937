#pragma once

#include <cstdint>
#include <string_view>

#include "pxengine/Image.h"

namespace x11test {

// Text in letters of the test's own, 5 x 7 pixels each with one pixel
// between them, so that a scene with text looks the same on every machine
// and needs no installed font. It knows the letters the test scenes write:
// "A", "D", "a", "c", "d", "e", "h", "i", "l", "n", "p", "s", "t", "?" and the
// space; any other throws std::invalid_argument.
inline constexpr int kStrokeLetterHeightPx = 7;

int StrokeTextWidthPx(std::string_view text);

// Sets the letters' pixels to `pixel`, the top-left corner of the first
// letter at (x, y); the text must fit in the image.
void DrawStrokeText(pxengine::Image& image, int x, int y, std::string_view text,
                    std::uint32_t pixel);

}  // namespace x11test
