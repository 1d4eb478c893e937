#include <gtest/gtest.h>

#include "pxengine/x11/X11ScreenBackend.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/PngWriter.h"
#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/DisplayFixture.h"
#include "tests/x11/support/TargetRecord.h"

namespace {

using namespace std::chrono_literals;
using x11test::ChildProcess;
using x11test::RecordLine;

struct Rect {
    int x;
    int y;
    int widthPx;
    int heightPx;
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + widthPx && py < y + heightPx;
    }
};

Rect PictureRect(const RecordLine& line) {
    return {line.Number("x"), line.Number("y"), line.Number("width"), line.Number("height")};
}

class PixhoundTargetTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        x11test::RequireDisplay(GetParam(), m_display);
        if (m_display == nullptr) {
            return;
        }
        m_backend = pxengine::x11::X11ScreenBackend::Create(m_display->Name().c_str());
        ASSERT_NE(m_backend, nullptr);
        m_folder.Write("first.png", pxtest::WritePng(m_pictures[0], false));
        m_folder.Write("second.png", pxtest::WritePng(m_pictures[1], false));
    }

    std::optional<ChildProcess> StartTarget(std::vector<std::string> arguments) {
        ChildProcess::Options options;
        options.argv = {PIXHOUND_TARGET_PATH, "--record", Record().string()};
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        options.environment = {"QT_QPA_PLATFORM=xcb"};
        return ChildProcess::Start(options);
    }

    std::filesystem::path Record() const { return m_folder.Path() / "record.txt"; }
    std::string Picture(const char* name) const { return (m_folder.Path() / name).string(); }

    void ClickAt(int screenX, int screenY) {
        ASSERT_TRUE(m_backend->MovePointer(screenX, screenY));
        ASSERT_TRUE(m_backend->ClickLeft());
    }

    x11test::TestDisplay* m_display = nullptr;
    std::unique_ptr<pxengine::x11::X11ScreenBackend> m_backend;
    pxtest::TempFolder m_folder;
    const pxengine::Image m_pictures[2] = {pxtest::Noise(40, 30, 11), pxtest::Noise(24, 24, 12)};
};

TEST_P(PixhoundTargetTest, ShowsPicturesWhereItSaysAndRecordsEachClick) {
    auto target =
        StartTarget({"--size", "400x300", "--position", "60,50", "--seed", "5", "--move-on-click",
                     Picture("first.png") + "@120,90", Picture("second.png")});
    ASSERT_TRUE(target);
    const auto shown = x11test::WaitForRecordLines(Record(), "shown", 1, 10s);
    ASSERT_EQ(shown.size(), 1u) << "the target did not come up";
    const auto placed = x11test::WaitForRecordLines(Record(), "picture", 2, 0s);
    ASSERT_EQ(placed.size(), 2u);
    const Rect first = PictureRect(placed[0]);
    const Rect second = PictureRect(placed[1]);
    EXPECT_EQ(first.x, 120);
    EXPECT_EQ(first.y, 90);
    EXPECT_EQ(first.widthPx, 40);
    EXPECT_EQ(second.widthPx, 24);
    EXPECT_TRUE(second.x >= 0 && second.y >= 0 && second.x + 24 <= 400 && second.y + 24 <= 300);

    // The window's client area as the X server has it; the pictures must be
    // on screen exactly where the record says.
    auto window =
        m_backend->ClientAreaOnScreen(static_cast<std::uint32_t>(shown[0].Number("window")));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, 400);
    EXPECT_EQ(window->height, 300);
    EXPECT_EQ(shown[0].Point("screen"), std::make_pair(window->x, window->y));
    for (std::size_t index = 0; index < 2; ++index) {
        const Rect place = index == 0 ? first : second;
        pxengine::Image captured;
        ASSERT_TRUE(m_backend->Capture(
            {window->x + place.x, window->y + place.y, place.widthPx, place.heightPx}, captured));
        EXPECT_EQ(captured.pixels, m_pictures[index].pixels) << "picture " << index;
    }

    // On the first picture, beside both, then where the first has moved to.
    ClickAt(window->x + 125, window->y + 97);
    const auto moved = x11test::WaitForRecordLines(Record(), "moved", 1, 20s);
    ASSERT_EQ(moved.size(), 1u);
    const Rect movedFirst{moved[0].Number("x"), moved[0].Number("y"), 40, 30};
    int offX = 0;
    while (first.Contains(offX, 0) || second.Contains(offX, 0) || movedFirst.Contains(offX, 0)) {
        ++offX;
    }
    ClickAt(window->x + offX, window->y);
    // A window manager may still be handling one click when the pointer moves
    // for the next, and then takes the release along: one click at a time.
    ASSERT_EQ(x11test::WaitForRecordLines(Record(), "click", 2, 20s).size(), 2u);
    ClickAt(window->x + movedFirst.x + 1, window->y + movedFirst.y + 2);

    const auto clicks = x11test::WaitForRecordLines(Record(), "click", 3, 20s);
    ASSERT_EQ(clicks.size(), 3u);
    struct Expected {
        int x;
        int y;
        const char* picture;
    };
    const Expected expected[] = {
        {125, 97, "0"}, {offX, 0, "none"}, {movedFirst.x + 1, movedFirst.y + 2, "0"}};
    // ms counts from the target's start, time is the server's own clock:
    // both keep the order in which the clicks were made.
    int previousMs = 0;
    int previousTime = 0;
    for (std::size_t index = 0; index < 3; ++index) {
        const RecordLine& click = clicks[index];
        EXPECT_EQ(click.fields.at("button"), "left");
        EXPECT_EQ(click.Point("window"), std::make_pair(expected[index].x, expected[index].y));
        EXPECT_EQ(click.Point("screen"),
                  std::make_pair(window->x + expected[index].x, window->y + expected[index].y));
        EXPECT_EQ(click.fields.at("picture"), expected[index].picture) << "click " << index;
        EXPECT_GE(click.Number("ms"), previousMs);
        EXPECT_GE(click.Number("time"), previousTime);
        previousMs = click.Number("ms");
        previousTime = click.Number("time");
    }
}

class PixhoundTargetInputTest : public PixhoundTargetTest {};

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
