#pragma once

#include <algorithm>
#include <cstdlib>

namespace drive {

// Places and areas on the screen, in pixels, as both systems' drivers and
// the scripted session speak of them.
struct ScreenPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
    friend ScreenPoint operator+(ScreenPoint a, ScreenPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend int ManhattanDistance(ScreenPoint a, ScreenPoint b) {
        return std::abs(a.x - b.x) + std::abs(a.y - b.y);
    }
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
    // One past the last column and row.
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    ScreenPoint TopLeft() const { return {left, top}; }
    // The middle pixel; the left or upper one of two.
    ScreenPoint Centre() const { return {left + (width - 1) / 2, top + (height - 1) / 2}; }
    bool Contains(int x, int y) const {
        return x >= left && x < Right() && y >= top && y < Bottom();
    }
    // `marginPx` more on every side; less for a negative margin.
    ScreenRect Grown(int marginPx) const {
        return {left - marginPx, top - marginPx, width + 2 * marginPx, height + 2 * marginPx};
    }
    // The smallest rectangle that holds both.
    ScreenRect United(const ScreenRect& other) const {
        const int unitedLeft = std::min(left, other.left);
        const int unitedTop = std::min(top, other.top);
        return {unitedLeft, unitedTop, std::max(Right(), other.Right()) - unitedLeft,
                std::max(Bottom(), other.Bottom()) - unitedTop};
    }
};

}  // namespace drive
