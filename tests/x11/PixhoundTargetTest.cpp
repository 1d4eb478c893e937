/*
 * Runs the target program as a child process on an X display and checks its record file against
 * what the X server shows. The fixture writes two noise pictures as PNG files, and the started
 * target is given their paths. The main test first waits for the record to name a window, then
 * compares screen captures with the pictures in memory, and only then clicks, because a click
 * moves a picture. Each click is confirmed through the record before the next step relies on it. A
 * second suite checks the exit status for bad arguments.
 */
#include <gtest/gtest.h>

#include "pxengine/x11/X11ScreenBackend.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/PngWriter.h"
#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/DisplayFixture.h"
#include "tests/x11/support/WaitForTargetRecord.h"

namespace {

using namespace std::chrono_literals;
using pxtarget::TargetRecord;
using x11test::ChildProcess;

struct Rect {
    int x;
    int y;
    int widthPx;
    int heightPx;
    // The right and bottom edges lie outside: a picture at x 120 and 40 wide holds columns 120 to
    // 159, and 160 is already beside it.
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + widthPx && py < y + heightPx;
    }
};

Rect PictureRect(const TargetRecord::Picture& picture) {
    return {picture.x, picture.y, picture.widthPx, picture.heightPx};
}

// The record once it holds at least `count` clicks, or after the timeout.
TargetRecord WaitForClicks(const std::filesystem::path& record, std::size_t count) {
    return x11test::WaitForTargetRecord(
        record, [&](const TargetRecord& read) { return read.clicks.size() >= count; }, 20s);
}

class PixhoundTargetTest : public x11test::DisplayTest<> {
protected:
    // The backend is a client of the same display as the target, so its captures and clicks reach
    // the target's window. The PNG files hold the same pixels as m_pictures, which lets the test
    // compare a capture with the arrays directly.
    void SetUpOnDisplay() override {
        m_backend = pxengine::x11::X11ScreenBackend::Create(m_display->Name().c_str());
        ASSERT_NE(m_backend, nullptr);
        m_folder.Write("first.png", pxtest::WritePng(m_pictures[0], false));
        m_folder.Write("second.png", pxtest::WritePng(m_pictures[1], false));
    }

    // Puts the record option before the caller's arguments, so a test passes only what varies. The
    // result is empty if the process can't be started; a target that starts and then fails still
    // gives a process, whose exit status tells the rest.
    std::optional<ChildProcess> StartTarget(std::vector<std::string> arguments) {
        ChildProcess::Options options;
        options.argv = {PIXHOUND_TARGET_PATH, "--record", Record().string()};
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        options.environment = {"QT_QPA_PLATFORM=xcb"};
        return ChildProcess::Start(options);
    }

    std::filesystem::path Record() const { return m_folder.Path() / "record.txt"; }
    std::string Picture(const char* name) const { return (m_folder.Path() / name).string(); }

    // The pointer has to be in place first, since ClickLeft takes no position. A failed assertion
    // here leaves only this helper, so the calling test goes on and notices the lost click through
    // the record.
    void ClickAt(int screenX, int screenY) {
        ASSERT_TRUE(m_backend->MovePointer(screenX, screenY));
        ASSERT_TRUE(m_backend->ClickLeft());
    }

    std::unique_ptr<pxengine::x11::X11ScreenBackend> m_backend;
    pxtest::TempFolder m_folder;
    // The sizes 40x30 and 24x24 are repeated as plain numbers in the test and must change together
    // with these.
    const pxengine::Image m_pictures[2] = {pxtest::Noise(40, 30, 11), pxtest::Noise(24, 24, 12)};
};

TEST_P(PixhoundTargetTest, ShowsPicturesWhereItSaysAndRecordsEachClick) {
    // Only the first picture has a place after the @, so its position is checked exactly. The
    // second is placed by the target and is merely required to lie wholly within the 400x300
    // client area.
    auto target =
        StartTarget({"--size", "400x300", "--position", "60,50", "--seed", "5", "--move-on-click",
                     Picture("first.png") + "@120,90", Picture("second.png")});
    ASSERT_TRUE(target);
    const TargetRecord shown = x11test::WaitForTargetRecord(
        Record(), [](const TargetRecord& read) { return read.window != 0; }, 10s);
    ASSERT_NE(shown.window, 0u) << "the target did not come up";
    ASSERT_EQ(shown.pictures.size(), 2u);
    const Rect first = PictureRect(shown.pictures[0]);
    const Rect second = PictureRect(shown.pictures[1]);
    EXPECT_EQ(first.x, 120);
    EXPECT_EQ(first.y, 90);
    EXPECT_EQ(first.widthPx, 40);
    EXPECT_EQ(second.widthPx, 24);
    EXPECT_TRUE(second.x >= 0 && second.y >= 0 && second.x + 24 <= 400 && second.y + 24 <= 300);

    // The window's client area as the X server has it; the pictures must be
    // on screen exactly where the record says.
    auto window = m_backend->ClientAreaOnScreen(shown.window);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, 400);
    EXPECT_EQ(window->height, 300);
    EXPECT_EQ(std::make_pair(shown.screenX, shown.screenY), std::make_pair(window->x, window->y));
    // These captures must come before the first click, which makes the target move a picture away
    // from the recorded place.
    for (std::size_t index = 0; index < 2; ++index) {
        const Rect place = index == 0 ? first : second;
        pxengine::Image captured;
        ASSERT_TRUE(m_backend->Capture(
            {window->x + place.x, window->y + place.y, place.widthPx, place.heightPx}, captured));
        EXPECT_EQ(captured.pixels, m_pictures[index].pixels) << "picture " << index;
    }

    // On the first picture, beside both, then where the first has moved to.
    ClickAt(window->x + 125, window->y + 97);
    // The next two clicks depend on the new place, so the test waits until the move is in the
    // record.
    const auto moved =
        x11test::WaitForTargetRecord(
            Record(), [](const TargetRecord& read) { return !read.moves.empty(); }, 20s)
            .moves;
    ASSERT_EQ(moved.size(), 1u);
    const Rect movedFirst{moved[0].x, moved[0].y, 40, 30};
    // Looks along the top row for a column outside all three rectangles. The first picture starts
    // at row 90 and never covers row 0; the others cover at most 24 + 40 = 64 columns, so the
    // search ends by column 64, well inside the window.
    int offX = 0;
    while (first.Contains(offX, 0) || second.Contains(offX, 0) || movedFirst.Contains(offX, 0)) {
        ++offX;
    }
    ClickAt(window->x + offX, window->y);
    // A window manager may still be handling one click when the pointer moves
    // for the next, and then takes the release along: one click at a time.
    ASSERT_EQ(WaitForClicks(Record(), 2).clicks.size(), 2u);
    ClickAt(window->x + movedFirst.x + 1, window->y + movedFirst.y + 2);

    const auto clicks = WaitForClicks(Record(), 3).clicks;
    ASSERT_EQ(clicks.size(), 3u);
    struct Expected {
        int x;
        int y;
        std::optional<int> picture;
    };
    const Expected expected[] = {
        {125, 97, 0}, {offX, 0, std::nullopt}, {movedFirst.x + 1, movedFirst.y + 2, 0}};
    // ms counts from the target's start, time is the server's own clock:
    // both keep the order in which the clicks were made.
    int previousMs = 0;
    std::uint32_t previousTime = 0;
    for (std::size_t index = 0; index < 3; ++index) {
        const TargetRecord::Click& click = clicks[index];
        EXPECT_TRUE(click.left);
        EXPECT_EQ(std::make_pair(click.windowX, click.windowY),
                  std::make_pair(expected[index].x, expected[index].y));
        EXPECT_EQ(std::make_pair(click.screenX, click.screenY),
                  std::make_pair(window->x + expected[index].x, window->y + expected[index].y));
        EXPECT_EQ(click.picture, expected[index].picture) << "click " << index;
        EXPECT_GE(click.ms, previousMs);
        EXPECT_GE(click.serverTime, previousTime);
        previousMs = click.ms;
        previousTime = click.serverTime;
    }
}

// A suite of its own, so that these cases can be instantiated without a window manager only.
class PixhoundTargetInputTest : public PixhoundTargetTest {};

// One case names a picture file that was never written, one gives a size without a height, and one
// a position that isn't numeric. The last two use a valid picture, so only the option can be the
// cause of the failure.
TEST_P(PixhoundTargetInputTest, BadInputEndsWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {Picture("missing.png")},
        {"--size", "400", Picture("first.png")},
        {"--position", "a,b", Picture("first.png")},
    };
    for (const auto& arguments : cases) {
        auto target = StartTarget(arguments);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->WaitForExit(10s), 2) << arguments.front();
    }
}

INSTANTIATE_TEST_SUITE_P(X11, PixhoundTargetTest, ::testing::Bool(),
                         x11test::WindowManagerCaseName);
INSTANTIATE_TEST_SUITE_P(X11, PixhoundTargetInputTest, ::testing::Values(false),
                         x11test::WindowManagerCaseName);

}  // namespace
