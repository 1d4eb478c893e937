#include "pxengine/PixEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/CaseName.h"
#include "tests/pxengine/FakeScreenBackend.h"
#include "tests/pxengine/TempFolder.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::Image;
using pxengine::ScreenArea;
using pxtest::ScreenPoint;

constexpr int kWindow = 0x2A00007;
// The window's client area on the 200 x 150 screen.
constexpr ScreenArea kClient{50, 40, 80, 60};

// A noise screen with a 12 x 9 picture at screen (70, 55), which is (20, 15)
// in the client area, and the picture saved as "pic.bmp" in a folder the
// engine is given.
class PixEngineTest : public testing::Test {
protected:
    PixEngineTest() {
        Image screen = pxtest::Noise(200, 150, 11);
        m_picture = pxtest::Noise(12, 9, 12);
        pxtest::Paste(screen, m_picture, 70, 55);
        auto backend = std::make_unique<pxtest::FakeScreenBackend>(std::move(screen));
        m_backend = backend.get();
        m_backend->windows[kWindow] = kClient;
        m_engine = std::make_unique<pxengine::PixEngine>(std::move(backend), 5489u);
        m_folder.Write("pic.bmp", pxtest::WriteBmp(m_picture, {}));
        m_engine->SetPictureFolder(m_folder.Path().string());
    }

    int Find(int x1, int y1, int x2, int y2, const std::string& file = "pic.bmp",
             const std::string& delta = "000000", double similarity = 0.7, int direction = 0) {
        m_x = -99;
        m_y = -99;
        return m_engine->FindImageInRect(x1, y1, x2, y2, file, delta, similarity, direction, m_x,
                                         m_y);
    }

    int Bind() { return m_engine->AttachWindow(kWindow, "normal", "windows", "windows", 0); }

    pxtest::TempFolder m_folder;
    Image m_picture;
    pxtest::FakeScreenBackend* m_backend = nullptr;
    std::unique_ptr<pxengine::PixEngine> m_engine;
    int m_x = -99;
    int m_y = -99;
};

bool SameArea(const ScreenArea& a, const ScreenArea& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST_F(PixEngineTest, UnboundFindsInScreenCoordinatesCapturingOnlyTheClippedArea) {
    EXPECT_EQ(Find(-20, 30, 120, 400), 0);
    EXPECT_EQ(m_x, 70);
    EXPECT_EQ(m_y, 55);
    ASSERT_EQ(m_backend->captures.size(), 1u);
    EXPECT_TRUE(SameArea(m_backend->captures[0], {0, 30, 120, 120}));
}

TEST_F(PixEngineTest, BoundFindsInClientCoordinatesClippedToTheClientArea) {
    ASSERT_EQ(Bind(), 1);
    EXPECT_EQ(Find(-10, -10, 1000, 1000), 0);
    EXPECT_EQ(m_x, 20);
    EXPECT_EQ(m_y, 15);
    ASSERT_EQ(m_backend->captures.size(), 1u);
    EXPECT_TRUE(SameArea(m_backend->captures[0], kClient));

    EXPECT_EQ(Find(5, 3, 60, 50), 0);
    EXPECT_TRUE(SameArea(m_backend->captures.back(), {55, 43, 55, 47}));
    EXPECT_EQ(m_x, 20);
}

TEST_F(PixEngineTest, BoundDoesNotSeeThePictureOutsideTheClientArea) {
    m_backend->windows[kWindow] = {100, 60, 80, 60};
    ASSERT_EQ(Bind(), 1);
    EXPECT_EQ(Find(0, 0, 80, 60), -1);
}

TEST_F(PixEngineTest, ReleaseReturnsToScreenCoordinates) {
    ASSERT_EQ(Bind(), 1);
    EXPECT_EQ(m_engine->ReleaseWindow(), 1);
    EXPECT_EQ(Find(0, 0, 200, 150), 0);
    EXPECT_EQ(m_x, 70);
    EXPECT_EQ(m_y, 55);
}

TEST_F(PixEngineTest, BadRequestsAreNotFound) {
    EXPECT_EQ(Find(0, 0, 200, 150, "missing.bmp"), -1);
    EXPECT_EQ(Find(0, 0, 200, 150, "pic.bmp", "00000z"), -1);
    EXPECT_EQ(Find(0, 0, 200, 150, "pic.bmp", "000000", 0.0), -1);
    EXPECT_EQ(Find(0, 0, 200, 150, "pic.bmp", "000000", 1.5), -1);
    EXPECT_EQ(Find(0, 0, 200, 150, "pic.bmp", "000000", 0.7, 1), -1);
    EXPECT_EQ(Find(200, 150, 0, 0), -1);
    EXPECT_EQ(Find(70, 55, 81, 64), -1) << "area one pixel smaller than the picture";
    EXPECT_EQ(Find(70, 55, 82, 64), 0);
    EXPECT_EQ(m_x, 70);
}

TEST_F(PixEngineTest, BackendFailuresAreNotFound) {
    m_backend->throwOnCapture = true;
    EXPECT_EQ(Find(0, 0, 200, 150), -1);
    m_backend->throwOnCapture = false;
    m_backend->failCapture = true;
    EXPECT_EQ(Find(0, 0, 200, 150), -1);
}

TEST_F(PixEngineTest, VanishedWindowFailsEveryWindowOperation) {
    ASSERT_EQ(Bind(), 1);
    m_backend->windows.clear();
    EXPECT_EQ(Find(0, 0, 80, 60), -1);
    EXPECT_EQ(m_engine->MovePointerTo(5, 5), 0);
    EXPECT_EQ(m_engine->MovePointerIntoBox(5, 5, 25, 25), "");
    EXPECT_TRUE(m_backend->moves.empty());
}

struct ModeCase {
    std::string name;
    std::string display;
    std::string mouse;
    std::string keypad;
    int mode;
    int result;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << "AttachWindow(\"" << c.display << "\", \"" << c.mouse << "\", \"" << c.keypad << "\", "
         << c.mode << ")";
}

class AttachModes : public PixEngineTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(AttachModes, AcceptOnlyTheModesTheToolUses) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(m_engine->AttachWindow(kWindow, c.display, c.mouse, c.keypad, c.mode), c.result);
    // Bound or not shows in where a move lands.
    m_engine->MovePointerTo(1, 2);
    const ScreenPoint expected = c.result == 1 ? ScreenPoint{51, 42} : ScreenPoint{1, 2};
    EXPECT_EQ(m_backend->moves.back(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AttachModes,
    testing::Values(ModeCase{"ToolModes", "normal", "windows", "windows", 0, 1},
                    ModeCase{"OtherDisplay", "gdi", "windows", "windows", 0, 0},
                    ModeCase{"OtherMouse", "normal", "normal", "windows", 0, 0},
                    ModeCase{"OtherKeypad", "normal", "windows", "normal", 0, 0},
                    ModeCase{"OtherMode", "normal", "windows", "windows", 1, 0},
                    ModeCase{"CaseDiffers", "Normal", "windows", "windows", 0, 0}),
    pxtest::CaseName());

TEST_F(PixEngineTest, AttachToAnUnknownWindowFailsAndStaysUnbound) {
    EXPECT_EQ(m_engine->AttachWindow(12345, "normal", "windows", "windows", 0), 0);
    EXPECT_EQ(Find(0, 0, 200, 150), 0);
    EXPECT_EQ(m_x, 70);
}

TEST_F(PixEngineTest, MovesTranslateWithTheWindowWhereItIsAtTheMove) {
    ASSERT_EQ(Bind(), 1);
    EXPECT_EQ(m_engine->MovePointerTo(3, 4), 1);
    m_backend->windows[kWindow] = {10, 20, 80, 60};
    EXPECT_EQ(m_engine->MovePointerTo(3, 4), 1);
    EXPECT_EQ(m_backend->moves, (std::vector<ScreenPoint>{{53, 44}, {13, 24}}));
}

TEST_F(PixEngineTest, MoveIntoBoxLandsOnEveryPixelOfTheBoxAndNowhereElse) {
    for (bool bound : {false, true}) {
        if (bound) {
            ASSERT_EQ(Bind(), 1);
        }
        m_backend->moves.clear();
        for (int i = 0; i < 600; ++i) {
            EXPECT_EQ(m_engine->MovePointerIntoBox(10, 20, 4, 3), "");
        }
        const std::set<ScreenPoint> landed(m_backend->moves.begin(), m_backend->moves.end());
        std::set<ScreenPoint> box;
        const int originX = bound ? kClient.x : 0;
        const int originY = bound ? kClient.y : 0;
        for (int y = 20; y < 23; ++y) {
            for (int x = 10; x < 14; ++x) {
                box.insert({originX + x, originY + y});
            }
        }
        EXPECT_EQ(landed, box) << (bound ? "bound" : "unbound");
    }
}

TEST_F(PixEngineTest, MoveIntoAnEmptyBoxDoesNotMove) {
    EXPECT_EQ(m_engine->MovePointerIntoBox(10, 20, 0, 25), "");
    EXPECT_EQ(m_engine->MovePointerIntoBox(10, 20, 25, -1), "");
    EXPECT_TRUE(m_backend->moves.empty());
}

TEST_F(PixEngineTest, PointerQueriesAndClicksPassTheBackendsAnswer) {
    m_backend->windowAtPointer = kWindow;
    EXPECT_EQ(m_engine->WindowAtPointer(), kWindow);
    EXPECT_EQ(m_engine->ClickLeft(), 1);
    EXPECT_EQ(m_backend->clicks, 1);
    m_backend->failInput = true;
    EXPECT_EQ(m_engine->ClickLeft(), 0);
    EXPECT_EQ(m_engine->MovePointerTo(1, 1), 0);
}

TEST_F(PixEngineTest, MovesBeyondTheCoordinateRangeFail) {
    ASSERT_EQ(Bind(), 1);
    EXPECT_EQ(m_engine->MovePointerTo(std::numeric_limits<int>::max(), 0), 0);
    EXPECT_TRUE(m_backend->moves.empty());
}

}  // namespace
