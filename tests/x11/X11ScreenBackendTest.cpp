/*
 * Checks the screen backend's captures, bounds, pointer moves, clicks and window lookup on a real
 * X server. Captures run once for each capture method, and the remaining cases run with and
 * without a window manager. Test windows with known noise supply the expected pixels, and they
 * also report the button events and pointer position that the backend caused. Window positions are
 * always taken from the window's reported origin, so the same cases hold when a manager moves it.
 */
#include "pxengine/x11/X11ScreenBackend.h"

#include <gtest/gtest.h>

#include <climits>

#include <chrono>
#include <thread>

#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/DisplayFixture.h"

namespace {

using namespace std::chrono_literals;
using pxengine::ScreenArea;
using pxengine::x11::CaptureMethod;
using pxengine::x11::X11ScreenBackend;
using x11test::ButtonEvent;
using x11test::ScreenPosition;
using x11test::TestWindow;

// Captures, through each path, on a display without a window manager.
class X11CaptureTest : public x11test::DisplayTest<::testing::TestWithParam<CaptureMethod>> {
protected:
    // The parameter is the capture method requested, so each test in this suite runs once per
    // method.
    void SetUpOnDisplay() override {
        m_backend = X11ScreenBackend::Create(m_display->Name().c_str(), GetParam());
        ASSERT_NE(m_backend, nullptr);
    }

    std::unique_ptr<X11ScreenBackend> m_backend;
};

TEST_P(X11CaptureTest, CapturesWhatTheWindowShows) {
    const pxengine::Image content = pxtest::Noise(240, 160, 7);
    auto window = TestWindow::Open(m_display->Name(), 100, 80, content);
    ASSERT_NE(window, nullptr);
    const ScreenPosition origin = window->Origin();

    // Small, then larger (a kept segment must grow), then small again.
    struct Part {
        int x;
        int y;
        int widthPx;
        int heightPx;
    };
    // One image serves all three captures, so its size and pixels must be replaced each time, also
    // when the new part is smaller than the last.
    pxengine::Image image;
    // The last part ends at 200 + 40 = 240 and 150 + 10 = 160, exactly in the window's
    // bottom-right corner.
    for (const Part& part : {Part{13, 29, 10, 7}, Part{0, 0, 240, 160}, Part{200, 150, 40, 10}}) {
        ASSERT_TRUE(m_backend->Capture(
            {origin.x + part.x, origin.y + part.y, part.widthPx, part.heightPx}, image))
            << m_backend->LastError();
        const pxengine::Image expected =
            pxtest::Crop(content, part.x, part.y, part.widthPx, part.heightPx);
        EXPECT_EQ(image.width, expected.width);
        EXPECT_EQ(image.height, expected.height);
        EXPECT_EQ(image.pixels, expected.pixels) << "part at " << part.x << "," << part.y;
    }
    // Asked after the captures, so a backend that gave up shared memory on the way would be
    // noticed. The method is a request for shared memory if offered, and this test expects the
    // display to offer it.
    EXPECT_EQ(m_backend->UsesSharedMemory(), GetParam() == CaptureMethod::SharedMemoryIfOffered);
}

// An area is refused whole instead of being clipped. With a 1280x800 screen, x 1275 plus 10 ends
// at 1285 and y 795 plus 10 at 805, both too far. Empty areas are refused too, and 40000 lies
// beyond the signed 16-bit coordinates of the X protocol.
TEST_P(X11CaptureTest, AreasNotWhollyOnTheScreenAreRefused) {
    pxengine::Image image;
    for (const ScreenArea& area :
         {ScreenArea{-1, 0, 10, 10}, ScreenArea{0, -1, 10, 10}, ScreenArea{1275, 0, 10, 10},
          ScreenArea{0, 795, 10, 10}, ScreenArea{0, 0, 0, 10}, ScreenArea{0, 0, 10, 0},
          ScreenArea{40000, 0, 10, 10},
          // Far edges past the range of int, which once wrapped onto the screen.
          ScreenArea{10, 10, INT_MAX, 10}, ScreenArea{10, 10, 10, INT_MAX},
          ScreenArea{INT_MAX, INT_MAX, INT_MAX, INT_MAX}}) {
        EXPECT_FALSE(m_backend->Capture(area, image))
            << area.x << "," << area.y << " " << area.width << "x" << area.height;
    }
    // The edge case that must pass: 1270 + 10 = 1280 and 790 + 10 = 800 just touch the screen's
    // edges. It also shows that the refusals left the backend usable.
    EXPECT_TRUE(m_backend->Capture({1270, 790, 10, 10}, image));
}

INSTANTIATE_TEST_SUITE_P(X11, X11CaptureTest,
                         ::testing::Values(CaptureMethod::SharedMemoryIfOffered,
                                           CaptureMethod::GetImage),
                         [](const auto& testCase) {
                             return testCase.param == CaptureMethod::GetImage ? "GetImage"
                                                                              : "SharedMemory";
                         });

// Windows and input, with and without a window manager.
class X11BackendTest : public x11test::DisplayTest<> {
protected:
    void SetUpOnDisplay() override {
        m_backend = X11ScreenBackend::Create(m_display->Name().c_str());
        ASSERT_NE(m_backend, nullptr);
        m_window = TestWindow::Open(m_display->Name(), 200, 150, pxtest::Noise(160, 120, 3));
        ASSERT_NE(m_window, nullptr);
        // The expected coordinates below build on this origin, since under a manager the client
        // area needn't be at 200,150.
        m_origin = m_window->Origin();
    }

    // The application window under the pointer once it is `expected`, or
    // what it still is after a while. A window manager may keep the emptied
    // frame of an earlier case's window mapped a moment, over this one.
    std::uint32_t WindowAtPointerSettlingOn(std::uint32_t expected) {
        // Asks every 20 ms for up to two seconds. On a time-out the last answer is returned, so
        // the caller's comparison fails and prints the window actually found.
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        std::uint32_t window = m_backend->ApplicationWindowAtPointer();
        while (window != expected && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            window = m_backend->ApplicationWindowAtPointer();
        }
        return window;
    }

    std::unique_ptr<X11ScreenBackend> m_backend;
    std::unique_ptr<TestWindow> m_window;
    ScreenPosition m_origin;
};

TEST_P(X11BackendTest, ScreenBoundsAndClientArea) {
    auto screen = m_backend->ScreenBounds();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width, 1280);
    EXPECT_EQ(screen->height, 800);

    auto client = m_backend->ClientAreaOnScreen(m_window->Id());
    ASSERT_TRUE(client);
    EXPECT_EQ(client->x, m_origin.x);
    EXPECT_EQ(client->y, m_origin.y);
    EXPECT_EQ(client->width, 160);
    EXPECT_EQ(client->height, 120);
}

TEST_P(X11BackendTest, MovePointerPutsThePointerThere) {
    // Covers both extreme corners of the 1280x800 screen, the middle and a point over the window.
    for (ScreenPosition point :
         {ScreenPosition{0, 0}, ScreenPosition{640, 400}, ScreenPosition{1279, 799},
          ScreenPosition{m_origin.x + 5, m_origin.y + 6}}) {
        ASSERT_TRUE(m_backend->MovePointer(point.x, point.y)) << m_backend->LastError();
        // The position is read through the test window and not the backend, so the backend can't
        // confirm its own mistake.
        EXPECT_EQ(m_window->Pointer(), point);
    }
}

TEST_P(X11BackendTest, ClickLeftDeliversPressAndReleaseWhereThePointerIs) {
    ASSERT_TRUE(m_backend->MovePointer(m_origin.x + 37, m_origin.y + 21));
    ASSERT_TRUE(m_backend->ClickLeft()) << m_backend->LastError();

    // Both events carry button 1, the position within the window (37,21) and the same point on the
    // screen. Press and release must also name the same window.
    const ButtonEvent press{true, 1, 37, 21, m_origin.x + 37, m_origin.y + 21, m_window->Id()};
    const ButtonEvent release{false, 1, 37, 21, m_origin.x + 37, m_origin.y + 21, m_window->Id()};
    // The whole list is compared, so the order counts: press first, then release.
    EXPECT_EQ(m_window->WaitForButtonEvents(2, 2s), (std::vector<ButtonEvent>{press, release}));
}

TEST_P(X11BackendTest, ApplicationWindowAtPointerIsTheTopLevelClient) {
    // The child covers 10 to 49 across and 10 to 39 down, so the point 20,20 below lies over it.
    // The backend must still answer with the parent, the window that stands for the application.
    m_window->AddChild(10, 10, 40, 30, 0x0000FF);
    struct Case {
        int x;
        int y;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {m_origin.x + 100, m_origin.y + 80, m_window->Id()},
        {m_origin.x + 20, m_origin.y + 20, m_window->Id()},  // over its child window
        {1270, 790, 0},                                      // the bare desktop
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_backend->MovePointer(c.x, c.y));
        EXPECT_EQ(WindowAtPointerSettlingOn(c.expected), c.expected) << c.x << "," << c.y;
    }
    // Only a manager draws a title bar; without one, five pixels above the window is bare desktop.
    if (m_display->HasWindowManager()) {
        // Over the frame's title bar the user still points at the application.
        ASSERT_TRUE(m_backend->MovePointer(m_origin.x + 30, m_origin.y - 5));
        EXPECT_EQ(WindowAtPointerSettlingOn(m_window->Id()), m_window->Id());
    }
}

TEST_P(X11BackendTest, AVanishedWindowGivesFailuresNotAnExit) {
    const std::uint32_t window = m_window->Id();
    ASSERT_TRUE(m_backend->MovePointer(m_origin.x + 50, m_origin.y + 50));
    // Makes sure the pointer is over the window before it goes, so that the lookup after Destroy
    // really concerns this window.
    ASSERT_EQ(WindowAtPointerSettlingOn(window), window);
    m_window->Destroy();

    EXPECT_FALSE(m_backend->ClientAreaOnScreen(window));
    // The text must name both the request and the X error, and is read before another backend call
    // could replace it.
    EXPECT_NE(m_backend->LastError().find("TranslateCoordinates failed: BadWindow"),
              std::string::npos)
        << m_backend->LastError();
    // A manager may keep the emptied frame a moment longer; the window that
    // went is never named again.
    const std::uint32_t pointedAt = m_backend->ApplicationWindowAtPointer();
    EXPECT_NE(pointedAt, window);
    // Without a manager there is no frame to linger, so the answer must be 0, the bare desktop.
    if (!m_display->HasWindowManager()) {
        EXPECT_EQ(pointedAt, 0u);
    }
    // The screen and the pointer are still there.
    pxengine::Image image;
    // Captures the place where the window was; the area is still on the screen, so this must
    // succeed on the same connection that just reported an error.
    EXPECT_TRUE(m_backend->Capture({m_origin.x, m_origin.y, 160, 120}, image));
    EXPECT_TRUE(m_backend->MovePointer(m_origin.x + 10, m_origin.y + 10));
    EXPECT_TRUE(m_backend->ClickLeft());
}

INSTANTIATE_TEST_SUITE_P(X11, X11BackendTest, ::testing::Bool(), x11test::WindowManagerCaseName);

// A display name that can't be opened gives a null pointer, which callers must check before use.
TEST(X11BackendWithoutDisplay, CreateGivesNull) {
    EXPECT_EQ(X11ScreenBackend::Create(":bogus"), nullptr);
}

}  // namespace
