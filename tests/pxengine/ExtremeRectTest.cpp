// Rectangles with corners anywhere in the range of int, INT_MIN and INT_MAX
// and their neighbours among them: widths, clipping and moves never wrap
// around.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "pxengine/PixelRect.h"
#include "tests/pxengine/ExtremeRects.h"

namespace {

using pxengine::PixelRect;

constexpr int kScreenWidthPx = 200;
constexpr int kScreenHeightPx = 150;

std::int64_t ExactSpan(int from, int to) {
    return std::max<std::int64_t>(0, std::int64_t{to} - from);
}

TEST(ExtremeRects, WidthsHeightsAndClippingNeverWrap) {
    const PixelRect screen{0, 0, kScreenWidthPx, kScreenHeightPx};
    pxtest::ForEveryRect([&](const PixelRect& rect) {
        SCOPED_TRACE(testing::Message()
                     << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom);
        EXPECT_EQ(rect.WidthPx(),
                  std::min<std::int64_t>(ExactSpan(rect.left, rect.right), INT_MAX));
        EXPECT_EQ(rect.HeightPx(),
                  std::min<std::int64_t>(ExactSpan(rect.top, rect.bottom), INT_MAX));
        EXPECT_EQ(rect.Empty(), rect.WidthPx() == 0 || rect.HeightPx() == 0);
        const PixelRect clipped = Intersect(rect, screen);
        EXPECT_LE(clipped.WidthPx(), kScreenWidthPx);
        EXPECT_LE(clipped.HeightPx(), kScreenHeightPx);
        if (!clipped.Empty()) {
            EXPECT_TRUE(clipped.left >= 0 && clipped.right <= kScreenWidthPx && clipped.top >= 0 &&
                        clipped.bottom <= kScreenHeightPx);
        }
        // Moved anywhere, the edges stay in order and within int, and an
        // empty rectangle stays empty.
        for (int by : {INT_MIN, -1, INT_MAX}) {
            const PixelRect moved = pxengine::Moved(rect, by, -by - 1);
            EXPECT_TRUE(rect.left > rect.right || moved.left <= moved.right);
            EXPECT_TRUE(rect.top > rect.bottom || moved.top <= moved.bottom);
            EXPECT_TRUE(!rect.Empty() || moved.Empty());
        }
    });
}

}  // namespace
