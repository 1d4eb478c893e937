/*
 * Checks the desktop's window, pointer and rectangle queries against a real X server. The fixture
 * opens a desktop and a test window on separate connections, and the expected values come from the
 * window's own origin and size. Derived fixtures split off the cases that hold only with or only
 * without a window manager. The last test needs no server and checks what a desktop still answers
 * when there is no display.
 */
#include "platform/x11/X11Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/DesktopFactory.h"
#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/DisplayFixture.h"

namespace platform {

// For the checks below; the product compares rectangles nowhere.
bool operator==(const ScreenRect& a, const ScreenRect& b) {
    // Defined in the rectangle's own namespace, as is PrintTo, so that GoogleTest finds both by
    // argument-dependent lookup.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

}  // namespace platform

namespace {

using platform::ScreenPoint;
using platform::ScreenRect;
using platform::x11::X11Desktop;
using platform::x11::XcbConnection;
using x11test::TestWindow;

class X11DesktopTest : public x11test::DisplayTest<> {
protected:
    // The desktop gets a connection of its own, so it sees the test window as another program's
    // window.
    void SetUpOnDisplay() override {
        m_desktop = std::make_unique<X11Desktop>(XcbConnection::Open(m_display->Name().c_str()));
        m_window = TestWindow::Open(m_display->Name(), 100, 80, pxtest::Noise(200, 150, 1));
        ASSERT_NE(m_window, nullptr);
    }

    std::unique_ptr<X11Desktop> m_desktop;
    std::unique_ptr<TestWindow> m_window;
};

TEST_P(X11DesktopTest, WindowFromPointGivesTheDeepestWindow) {
    const xcb_window_t child = m_window->AddChild(20, 30, 50, 40, 0x00FF00);
    const xcb_window_t root = XcbConnection::Open(m_display->Name().c_str())->Root();
    // The origin is read back rather than taken as 100,80, since a window manager may put the
    // client area elsewhere.
    const x11test::ScreenPosition origin = m_window->Origin();
    struct Case {
        int x;
        int y;
        xcb_window_t expected;
    };
    // The child covers columns 20 to 20 + 50 - 1 = 69 and rows 30 to 30 + 40 - 1 = 69 of its
    // parent, so column 70 already belongs to the parent. The screen is 1280x800, which makes
    // 1279,799 its last pixel and x 1280 the first one outside.
    const Case cases[] = {
        {origin.x + 20, origin.y + 30, child},           // the child's top-left pixel
        {origin.x + 69, origin.y + 69, child},           // its bottom-right pixel
        {origin.x + 70, origin.y + 30, m_window->Id()},  // just right of it
        {origin.x + 199, origin.y + 149, m_window->Id()},
        {1279, 799, root},  // nothing there but the desktop
        {-1, 10, 0},        // off the screen
        {1280, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_desktop->WindowFromPoint({c.x, c.y}), c.expected) << c.x << "," << c.y;
    }
}

TEST_P(X11DesktopTest, CursorPosFollowsThePointer) {
    // Includes both extreme corners of the screen, where an off-by-one in the coordinates would
    // show.
    for (ScreenPoint point : {ScreenPoint{321, 234}, ScreenPoint{0, 0}, ScreenPoint{1279, 799}}) {
        m_window->WarpPointer(point.x, point.y);
        auto position = m_desktop->CursorPos();
        ASSERT_TRUE(position);
        EXPECT_EQ(position->x, point.x);
        EXPECT_EQ(position->y, point.y);
    }
}

TEST_P(X11DesktopTest, ClientRectIsTheInsideAndWindowRectItsScreenPlace) {
    const x11test::ScreenPosition origin = m_window->Origin();
    EXPECT_EQ(m_desktop->ClientRect(m_window->Id()), (ScreenRect{0, 0, 200, 150}));
    EXPECT_EQ(m_desktop->WindowRect(m_window->Id()),
              (ScreenRect{origin.x, origin.y, origin.x + 200, origin.y + 150}));
}

TEST_P(X11DesktopTest, QueriesAboutAVanishedWindowFail) {
    // Id and origin are fetched while the window still exists, for use after it is destroyed.
    const xcb_window_t window = m_window->Id();
    const x11test::ScreenPosition origin = m_window->Origin();
    m_window->Destroy();

    EXPECT_FALSE(m_desktop->ClientRect(window));
    EXPECT_FALSE(m_desktop->WindowRect(window));
    // What lies there now may be the root or a frame that a manager hasn't removed yet, so the
    // test only rules out the old id.
    EXPECT_NE(m_desktop->WindowFromPoint({origin.x + 10, origin.y + 10}), window);
    EXPECT_TRUE(m_desktop->CursorPos());
}

INSTANTIATE_TEST_SUITE_P(X11, X11DesktopTest, ::testing::Bool(), x11test::WindowManagerCaseName);

// Inherits the fixture but not the instantiation, so its tests run just with the parameter false.
// A manager could change the border or the position that the test expects exactly.
class X11DesktopWithoutManagerTest : public X11DesktopTest {};

TEST_P(X11DesktopWithoutManagerTest, WindowRectIncludesTheBorder) {
    // The last argument is a border of 3 pixels. The outer rectangle starts at 300,200 and adds
    // the border on both sides: 300 + 120 + 6 = 426 and 200 + 90 + 6 = 296. The client rectangle
    // leaves it out.
    auto bordered = TestWindow::Open(m_display->Name(), 300, 200, pxtest::Noise(120, 90, 2), 3);
    ASSERT_NE(bordered, nullptr);
    EXPECT_EQ(m_desktop->ClientRect(bordered->Id()), (ScreenRect{0, 0, 120, 90}));
    EXPECT_EQ(m_desktop->WindowRect(bordered->Id()), (ScreenRect{300, 200, 426, 296}));
}

INSTANTIATE_TEST_SUITE_P(X11, X11DesktopWithoutManagerTest, ::testing::Values(false),
                         x11test::WindowManagerCaseName);

class X11DesktopUnderManagerTest : public X11DesktopTest {};

// The frame a window manager draws is a window of its own: a point on the
// title bar lies in it, above the client's top edge.
TEST_P(X11DesktopUnderManagerTest, TitleBarBelongsToTheFrame) {
    const x11test::ScreenPosition origin = m_window->Origin();
    const ScreenPoint onTitleBar{origin.x + 10, origin.y - 5};
    const platform::WindowId frame = m_desktop->WindowFromPoint(onTitleBar);
    ASSERT_NE(frame, 0u);
    EXPECT_NE(frame, m_window->Id());
    auto rect = m_desktop->WindowRect(frame);
    ASSERT_TRUE(rect);
    // Top may equal the point's row but bottom must be greater, because the bottom edge is
    // exclusive.
    EXPECT_LE(rect->top, onTitleBar.y);
    EXPECT_GT(rect->bottom, onTitleBar.y);
}

INSTANTIATE_TEST_SUITE_P(X11, X11DesktopUnderManagerTest, ::testing::Values(true),
                         x11test::WindowManagerCaseName);

TEST(X11DesktopWithoutDisplay, QueriesFailButTheExecutableIsKnown) {
    const char* saved = std::getenv("DISPLAY");
    // Copied into a string before unsetenv, after which the pointer from getenv may be invalid.
    const std::string previous = saved != nullptr ? saved : "";
    unsetenv("DISPLAY");
    auto desktop = platform::CreateDesktop();
    // Restored before the first assertion, so a failure that ends the test can't leave later tests
    // without their display.
    if (!previous.empty()) {
        setenv("DISPLAY", previous.c_str(), 1);
    }

    ASSERT_NE(desktop, nullptr);
    EXPECT_FALSE(desktop->CursorPos());
    EXPECT_EQ(desktop->WindowFromPoint({10, 10}), 0u);
    EXPECT_FALSE(desktop->ClientRect(1));
    EXPECT_FALSE(desktop->WindowRect(1));
    // The expected name is that of the test program itself, so renaming its build target means
    // changing it here.
    EXPECT_EQ(std::filesystem::path(desktop->ExecutablePath()).filename(), "x11_desktop_test");
}

}  // namespace
