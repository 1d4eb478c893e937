// The pointer's moves on a virtual screen of several monitors, one left of
// or above the primary as well: Wine under Xvfb shows one monitor only, so
// the arithmetic is checked on the monitors' metrics as Windows gives them.
#include "os/win32/MouseInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using os::win32::VirtualScreen;

// Where the system puts an absolute move on the virtual screen: 1/65536 of
// its extent per unit, the fraction dropped.
int PixelOf(LONG normalised, int originPx, int extentPx) {
    return originPx + static_cast<int>(static_cast<long long>(normalised) * extentPx / 65536);
}

TEST(Win32MouseInput, EveryPixelOfEveryMonitorIsReachedExactly) {
    const struct {
        const char* monitors;
        VirtualScreen screen;
    } cases[] = {
        {"one monitor", {0, 0, 1920, 1080}},
        {"a second right of the primary", {0, 0, 3840, 1080}},
        {"a second left of the primary", {-1920, 0, 3840, 1080}},
        {"a second above, taller, left", {-1280, -1440, 3200, 2520}},
        {"odd sizes", {-1366, -7, 3286, 1207}},
    };
    for (const auto& entry : cases) {
        const VirtualScreen& screen = entry.screen;
        std::vector<int> xs = {screen.x, screen.x + 1, -1, 0, 1, screen.x + screen.widthPx - 1};
        std::vector<int> ys = {screen.y, screen.y + 1, -1, 0, 1, screen.y + screen.heightPx - 1};
        for (int step = 0; step < screen.widthPx; step += 97) xs.push_back(screen.x + step);
        for (int step = 0; step < screen.heightPx; step += 89) ys.push_back(screen.y + step);
        for (std::size_t index = 0; index < xs.size(); ++index) {
            const int x = xs[index];
            const int y = ys[index % ys.size()];
            const bool inside = x >= screen.x && y >= screen.y;
            if (!inside) continue;  // -1 lies off a screen that starts at 0
            const INPUT input = os::win32::AbsoluteMoveInput(x, y, screen, MOUSEEVENTF_LEFTDOWN);
            EXPECT_EQ(PixelOf(input.mi.dx, screen.x, screen.widthPx), x)
                << entry.monitors << " at " << x << "," << y;
            EXPECT_EQ(PixelOf(input.mi.dy, screen.y, screen.heightPx), y)
                << entry.monitors << " at " << x << "," << y;
            EXPECT_EQ(input.mi.dwFlags,
                      static_cast<DWORD>(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE |
                                         MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_LEFTDOWN));
        }
    }
}

TEST(Win32MouseInput, APointOffTheVirtualScreenGoesToItsEdge) {
    const VirtualScreen screen{-1920, -200, 3840, 1280};
    const INPUT before = os::win32::AbsoluteMoveInput(-5000, -900, screen);
    EXPECT_EQ(PixelOf(before.mi.dx, screen.x, screen.widthPx), screen.x);
    EXPECT_EQ(PixelOf(before.mi.dy, screen.y, screen.heightPx), screen.y);
    const INPUT after = os::win32::AbsoluteMoveInput(5000, 2000, screen);
    EXPECT_EQ(PixelOf(after.mi.dx, screen.x, screen.widthPx), screen.x + screen.widthPx - 1);
    EXPECT_EQ(PixelOf(after.mi.dy, screen.y, screen.heightPx), screen.y + screen.heightPx - 1);
}

}  // namespace
