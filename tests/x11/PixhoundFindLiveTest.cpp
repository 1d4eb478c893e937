// pixhound-find on the live screen and in one window: the picture shown by a
// test window is reported in screen coordinates, or in the window's client
// coordinates with --window.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/PngWriter.h"
#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/DisplayFixture.h"

namespace {

using namespace std::chrono_literals;
using x11test::ChildProcess;
using x11test::TestWindow;

struct FindRun {
    std::optional<int> exitStatus;
    std::string output;
};

// The window shows noise; the picture is the 24 x 18 part at (157, 41).
constexpr int kPictureX = 157;
constexpr int kPictureY = 41;

class PixhoundFindLiveTest : public x11test::DisplayTest<> {
protected:
    void SetUpOnDisplay() override {
        m_picture = m_folder.Write(
            "picture.png",
            pxtest::WritePng(pxtest::Crop(m_content, kPictureX, kPictureY, 24, 18), false));
    }

    std::unique_ptr<TestWindow> ShowWindowAt(int x, int y) {
        return TestWindow::Open(m_display->Name(), x, y, m_content);
    }

    enum class Stream { Output, Errors };

    // Runs pixhound-find on the picture; `output` is what it prints, or with
    // Stream::Errors what it says on stderr.
    FindRun Find(std::vector<std::string> arguments, std::vector<std::string> environment = {},
                 Stream stream = Stream::Output) {
        ChildProcess::Options options;
        if (stream == Stream::Errors) {
            // The shell sends stderr where stdout went, and stdout away.
            options.argv = {"/bin/sh", "-c", "exec \"$@\" 2>&1 >/dev/null", "sh"};
        }
        options.argv.push_back(PIXHOUND_FIND_PATH);
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        options.argv.push_back(m_picture);
        options.environment = std::move(environment);
        options.captureStdout = true;
        auto process = ChildProcess::Start(options);
        if (!process) {
            return {};
        }
        std::string output = process->ReadOutput(10s);
        return {process->WaitForExit(10s), std::move(output)};
    }

    static std::string Line(int x, int y) {
        return std::to_string(x) + " " + std::to_string(y) + "\n";
    }

    const pxengine::Image m_content = pxtest::Noise(300, 200, 31);
    pxtest::TempFolder m_folder;
    std::string m_picture;
};

TEST_P(PixhoundFindLiveTest, FindsThePictureOnTheScreenAndInTheWindow) {
    auto window = ShowWindowAt(150, 100);
    ASSERT_NE(window, nullptr);
    const x11test::ScreenPosition origin = window->Origin();
    const std::string id = std::to_string(window->Id());

    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
        std::string output;
    };
    const Case cases[] = {
        {{}, 0, Line(origin.x + kPictureX, origin.y + kPictureY)},
        {{"--window", id}, 0, Line(kPictureX, kPictureY)},
        // --rect is in the window's coordinates with --window.
        {{"--window", id, "--rect", "150,30,200,80"}, 0, Line(kPictureX, kPictureY)},
        {{"--window", id, "--rect", "158,0,300,200"}, 1, ""},
        {{"--rect", std::to_string(origin.x + kPictureX) + "," +
                        std::to_string(origin.y + kPictureY) + "," +
                        std::to_string(origin.x + kPictureX + 24) + "," +
                        std::to_string(origin.y + kPictureY + 18)},
         0,
         Line(origin.x + kPictureX, origin.y + kPictureY)},
    };
    for (const Case& c : cases) {
        const FindRun run = Find(c.arguments);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << testing::PrintToString(c.arguments);
        EXPECT_EQ(run.output, c.output) << testing::PrintToString(c.arguments);
    }
}

// Only what is on the screen can be searched, but coordinates stay the
// window's own when its left part is off the screen.
// Without a window manager, which would keep the window on the screen.
class PixhoundFindOffScreenTest : public PixhoundFindLiveTest {};

TEST_P(PixhoundFindOffScreenTest, WindowPartlyOffTheScreenKeepsItsCoordinates) {
    auto window = ShowWindowAt(-100, 300);
    ASSERT_NE(window, nullptr);
    const FindRun run = Find({"--window", std::to_string(window->Id())});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output, Line(kPictureX, kPictureY));
}

// One line for each failure, naming the window as it was given: what the X
// requests reported on the way is not repeated.
TEST_P(PixhoundFindLiveTest, MissingWindowOrDisplayIsBadInputInOneLine) {
    auto window = ShowWindowAt(150, 100);
    ASSERT_NE(window, nullptr);
    const std::string id = std::to_string(window->Id());
    char hexId[16];
    std::snprintf(hexId, sizeof hexId, "0x%x", window->Id());
    window->Destroy();

    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string errors;
    };
    const Case cases[] = {
        {{"--window", id}, {}, "pixhound-find: no window " + id + " on the display\n"},
        {{"--window", hexId},
         {},
         "pixhound-find: no window " + std::string(hexId) + " on the display\n"},
        {{}, {"DISPLAY="}, "pixhound-find: cannot open the X display\n"},
    };
    for (const Case& c : cases) {
        const FindRun run = Find(c.arguments, c.environment);
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(Find(c.arguments, c.environment, Stream::Errors).output, c.errors);
    }
}

INSTANTIATE_TEST_SUITE_P(X11, PixhoundFindLiveTest, ::testing::Bool(),
                         x11test::WindowManagerCaseName);
INSTANTIATE_TEST_SUITE_P(X11, PixhoundFindOffScreenTest, ::testing::Values(false),
                         x11test::WindowManagerCaseName);

}  // namespace
