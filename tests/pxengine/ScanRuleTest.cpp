#include "pxengine/ScanRule.h"

#include <gtest/gtest.h>

namespace {

using pxengine::ClickBox;
using pxengine::ClickBoxOf;
using pxengine::PictureHit;

// The click square at the hit, cut to a picture smaller than it: a click on
// a 16 px checkbox must not land on the row below.
TEST(ScanRule, TheClickBoxIsTheSquareAtTheHitCutToThePicture) {
    const struct {
        int widthPx;
        int heightPx;
        ClickBox box;
    } cases[] = {
        {16, 16, {30, 40, 16, 16}}, {13, 40, {30, 40, 13, 25}}, {25, 25, {30, 40, 25, 25}},
        {200, 18, {30, 40, 25, 18}}, {1, 1, {30, 40, 1, 1}},
    };
    for (const auto& c : cases) {
        const PictureHit hit{30, 40, {}, c.widthPx, c.heightPx, 0.7};
        EXPECT_EQ(ClickBoxOf(hit), c.box) << c.widthPx << " x " << c.heightPx;
    }
}

}  // namespace
