#pragma once

#include <algorithm>

namespace pxengine {

// A half-open rectangle of pixels: left <= x < right, top <= y < bottom.
// Corners given the wrong way round make an empty rectangle.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int WidthPx() const { return std::max(0, right - left); }
    int HeightPx() const { return std::max(0, bottom - top); }
    bool Empty() const { return WidthPx() == 0 || HeightPx() == 0; }
};

inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace pxengine
