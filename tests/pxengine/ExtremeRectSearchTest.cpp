// Searches of rectangles with corners anywhere in the range of int, INT_MIN
// and INT_MAX and their neighbours among them: none captures anything
// beyond the screen, and none ends in anything but a hit inside the area or
// NotFound.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "pxengine/PixEngine.h"
#include "tests/fakes/FakeScreenBackend.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/EnginePrinters.h"
#include "tests/pxengine/ExtremeRects.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::EngineFailure;
using pxengine::PixelRect;
using pxengine::ScreenArea;

constexpr int kScreenWidthPx = 200;
constexpr int kScreenHeightPx = 150;
// Unbound (0), then bound to each of the windows.
constexpr std::uint32_t kFrames[] = {0, 1, 2, 3};

// The engine over a 200 x 150 screen, unbound and bound to windows on, off
// and across its edges. Every search ends in a hit inside the area or
// NotFound, and every capture lies on the screen.
TEST(ExtremeRects, EverySearchCapturesOnlyWhatTheScreenShows) {
    pxengine::Image screenImage = pxtest::Noise(kScreenWidthPx, kScreenHeightPx, 41);
    const pxengine::Image picture = pxtest::Crop(screenImage, 70, 55, 12, 9);
    auto backend = std::make_unique<pxtest::FakeScreenBackend>(std::move(screenImage));
    pxtest::FakeScreenBackend* screen = backend.get();
    const ScreenArea windows[] = {{50, 40, 80, 60}, {-100, -50, 200, 120}, {150, 100, 300, 300}};
    for (std::uint32_t i = 0; i < std::size(windows); ++i) screen->windows[i + 1] = windows[i];
    pxengine::PixEngine engine(std::move(backend), 5489u);
    pxtest::TempFolder folder;
    folder.Write("pic.bmp", pxtest::WriteBmp(picture, {}));
    engine.SetPictureFolder(folder.Path().string());

    for (std::uint32_t window : kFrames) {
        if (window > 0) {
            ASSERT_TRUE(engine.AttachWindow(pxengine::WindowId{window}));
        }
        pxtest::ForEveryRect([&](const PixelRect& rect) {
            SCOPED_TRACE(testing::Message() << "window " << window << ": " << rect.left << ","
                                            << rect.top << "," << rect.right << "," << rect.bottom);
            screen->captures.clear();
            const auto hit = engine.FindPicture(rect, "pic.bmp", {}, 0.7);
            if (hit) {
                EXPECT_TRUE(hit->x >= rect.left && hit->y >= rect.top &&
                            std::int64_t{hit->x} + picture.width <= rect.right &&
                            std::int64_t{hit->y} + picture.height <= rect.bottom);
            } else {
                EXPECT_EQ(hit.Failure(), EngineFailure::NotFound);
            }
            for (const ScreenArea& area : screen->captures) {
                EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.width > 0 && area.height > 0 &&
                            area.x + area.width <= kScreenWidthPx &&
                            area.y + area.height <= kScreenHeightPx);
            }
        });
    }
}

}  // namespace
