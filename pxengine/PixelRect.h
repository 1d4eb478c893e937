#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pxengine {

// A half-open rectangle of pixels: left <= x < right, top <= y < bottom.
// Corners given the wrong way round make an empty rectangle. Any four ints
// are a rectangle: widths, heights and moves are reckoned in 64 bits, so
// that corners far apart never wrap around into a small or a huge area.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Deliberate: between corners more than INT_MAX apart these read
    // INT_MAX: no screen
    // is that large, and an area is clipped to one before its pixels count.
    int WidthPx() const { return Span(left, right); }
    int HeightPx() const { return Span(top, bottom); }
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelRect&) const = default;

    static int Span(int from, int to) {
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{to} - from, 0, std::numeric_limits<int>::max()));
    }
};

inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// `rect` moved by (dx, dy); an edge pushed past the range of int stays at
// its end, which keeps what the rectangle covers within that range.
inline PixelRect Moved(const PixelRect& rect, int dx, int dy) {
    const auto edge = [](int at, int by) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{at} + by,
                                                         std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    return {edge(rect.left, dx), edge(rect.top, dy), edge(rect.right, dx), edge(rect.bottom, dy)};
}

}  // namespace pxengine
