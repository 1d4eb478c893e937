// The rectangle a drag spans in the frozen picture, as both pickers (Qt,
// Win32) take it.
#include "tools/pixhound-grab/DragRectangle.h"

#include <gtest/gtest.h>

namespace {

// Runs DraggedRect over a table of press and release points against one fixed picture size. Right
// and bottom are exclusive: a drag from (3, 4) to (4, 5) covers one pixel. Corners are put in
// order and cut to the picture, and a drag that leaves no area, flat or wholly outside, must give
// the default rectangle.
struct DragCase {
    const char* name;
    pxgrab::PicturePoint pressed;
    pxgrab::PicturePoint released;
    pxengine::PixelRect expected;
};

TEST(DragRectangleTest, SpansTheCornersWhicheverWayAndStaysInThePicture) {
    // A 100 x 80 picture.
    const DragCase cases[] = {
        {"DownRight", {10, 20}, {50, 45}, {10, 20, 50, 45}},
        {"UpLeft", {50, 45}, {10, 20}, {10, 20, 50, 45}},
        {"UpRight", {10, 45}, {50, 20}, {10, 20, 50, 45}},
        {"OnePixel", {3, 4}, {4, 5}, {3, 4, 4, 5}},
        {"WholePicture", {0, 0}, {100, 80}, {0, 0, 100, 80}},
        {"PastTheEdgesIsCut", {-30, -5}, {140, 90}, {0, 0, 100, 80}},
        {"ClickWithoutMove", {10, 10}, {10, 10}, {}},
        {"FlatDrag", {10, 10}, {60, 10}, {}},
        {"BesideThePicture", {-40, -40}, {-1, 70}, {}},
        {"BelowThePicture", {10, 80}, {40, 120}, {}},
    };
    for (const DragCase& c : cases) {
        const pxengine::PixelRect got = pxgrab::DraggedRect(c.pressed, c.released, 100, 80);
        // Edges are compared one by one, so a failure names the case and the edge that is off.
        EXPECT_EQ(got.left, c.expected.left) << c.name;
        EXPECT_EQ(got.top, c.expected.top) << c.name;
        EXPECT_EQ(got.right, c.expected.right) << c.name;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.name;
    }
}

}  // namespace
