// pixhound-grab on a live X display: the picture it saves holds exactly the
// pixels the test captures itself, cut by --rect in screen coordinates or in
// a window's client coordinates, or dragged with the pointer through XTest;
// its note beside it holds the similarity it chose; Esc cancels with status
// 1 and writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "os/Utf8Path.h"
#include "pxengine/EngineFactory.h"
#include "pxengine/PictureFile.h"
#include "pxengine/PictureNote.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/TestImages.h"
#include "tests/tools/ExpectGrabNote.h"
#include "tests/x11/support/DisplayFixture.h"
#include "tests/x11/support/XTestInput.h"

namespace {

using namespace std::chrono_literals;
using x11test::ChildProcess;
using x11test::TestWindow;

constexpr xcb_keysym_t kEscape = 0xff1b;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr char kUnique[] = "unique at 0.70";
// Cut at the patch (240, 150), the rectangle ends a row below the one at
// (200, 20).
constexpr char kTwoPatches[] =
    "2 exact copies (the scan clicks the highest, then the leftmost); to choose one, give its "
    "slot a search rectangle (\u5750\u6807\u5f00\u5173): X1,Y1,X2,Y2 = 111,21,300,200";
constexpr char kTwoButtons[] =
    "1 look-alike place (best 0.86 at 80,150); the scan will take only places of 0.94 and more";

struct GrabRun {
    std::optional<int> exitStatus;
    std::string output;
};

class PixhoundGrabLiveTest : public x11test::DisplayTest<> {
protected:
    void SetUpOnDisplay() override {
        // Noise with two white patches, so that a patch matches two places,
        // and two buttons with other labels that look alike.
        pxtest::Paste(m_content, pxtest::Filled(20, 20, kWhite), 200, 20);
        pxtest::Paste(m_content, pxtest::Filled(20, 20, kWhite), 240, 150);
        pxtest::Paste(m_content, pxtest::Button(1), 20, 150);
        pxtest::Paste(m_content, pxtest::Button(2), 80, 150);
        m_window = TestWindow::Open(m_display->Name(), 150, 100, m_content);
        ASSERT_NE(m_window, nullptr);
        m_origin = m_window->Origin();
        m_input = x11test::XTestInput::Open(m_display->Name());
        ASSERT_NE(m_input, nullptr) << "no XTest on the test's display";
    }

    ChildProcess::Options GrabOptions(std::vector<std::string> arguments, bool errors,
                                      std::vector<std::string> environment = {}) const {
        ChildProcess::Options options;
        options.environment = std::move(environment);
        if (errors) {
            // The shell sends stderr where stdout went, and stdout away.
            options.argv = {"/bin/sh", "-c", "exec \"$@\" 2>&1 >/dev/null", "sh"};
        }
        options.argv.push_back(PIXHOUND_GRAB_PATH);
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        options.captureStdout = true;
        return options;
    }

    // Runs pixhound-grab to its end, in the test's environment changed by
    // `environment`; `output` is what it prints, or with `errors` what it
    // says on stderr.
    GrabRun Grab(std::vector<std::string> arguments, bool errors = false,
                 std::vector<std::string> environment = {}) const {
        auto process =
            ChildProcess::Start(GrabOptions(std::move(arguments), errors, std::move(environment)));
        if (!process) {
            return {};
        }
        std::string output = process->ReadOutput(20s);
        return {process->WaitForExit(20s), std::move(output)};
    }

    // Starts pixhound-grab without --rect and returns once its picker holds
    // the keyboard, that is, shows the frozen screen and takes input.
    std::optional<ChildProcess> StartPicker(std::vector<std::string> arguments) const {
        auto process = ChildProcess::Start(GrabOptions(std::move(arguments), false));
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (process && !m_input->KeyboardGrabbedElsewhere()) {
            if (std::chrono::steady_clock::now() > deadline || process->WaitForExit(0ms)) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(20ms);
        }
        return process;
    }

    // What the screen shows now, as the test captures it itself.
    static pxengine::Image CaptureScreen() {
        const auto backend = pxengine::CreateScreenBackend();
        pxengine::Image screen;
        const auto bounds = backend ? backend->ScreenBounds() : std::nullopt;
        if (bounds) {
            backend->Capture(*bounds, screen);
        }
        return screen;
    }

    std::string OutputFile() const { return os::Utf8FromPath(m_folder.Path() / "参考 图.bmp"); }
    std::string NoteFile() const { return pxengine::PictureNotePath(OutputFile()); }

    void ExpectVerdictAndNote(const std::string& output, const std::string& verdict,
                              double similarity) const {
        pxtest::ExpectVerdictAndNote(output, verdict, OutputFile(), similarity);
    }

    // The saved picture is the part of `screen` at (x, y), pixel by pixel.
    void ExpectSavedPart(const pxengine::Image& screen, int x, int y, int widthPx,
                         int heightPx) const {
        const pxengine::PictureResult saved = pxengine::LoadPictureFile(OutputFile());
        ASSERT_TRUE(saved.picture) << saved.error;
        ASSERT_EQ(saved.picture->width, widthPx);
        ASSERT_EQ(saved.picture->height, heightPx);
        EXPECT_EQ(pxtest::DifferenceFromPart(*saved.picture, screen, x, y), "");
    }

    static std::string Rect(int x, int y, int widthPx, int heightPx) {
        return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(widthPx) + "," +
               std::to_string(heightPx);
    }

    pxengine::Image m_content = pxtest::Noise(300, 200, 57);
    std::unique_ptr<TestWindow> m_window;
    x11test::ScreenPosition m_origin;
    std::unique_ptr<x11test::XTestInput> m_input;
    pxtest::TempFolder m_folder;
};

TEST_P(PixhoundGrabLiveTest, RectCutsThoseScreenPixelsAndSaysWhatTheyMatch) {
    const pxengine::Image screen = CaptureScreen();
    ASSERT_GT(screen.width, 0);
    const GrabRun run =
        Grab({"--rect", Rect(m_origin.x + 40, m_origin.y + 30, 50, 35), OutputFile()});
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.output.starts_with("size: 50 x 35 pixels\nplain-colour share: ")) << run.output;
    ExpectVerdictAndNote(run.output, kUnique, 0.7);
    ExpectSavedPart(screen, m_origin.x + 40, m_origin.y + 30, 50, 35);
}

TEST_P(PixhoundGrabLiveTest, WindowRectIsInClientCoordinates) {
    const pxengine::Image screen = CaptureScreen();
    const std::string window = std::to_string(m_window->Id());
    struct Case {
        int x, y, widthPx, heightPx;
        std::string verdict;
        double similarity;
    };
    const Case cases[] = {
        {40, 30, 50, 35, kUnique, 0.7},
        // The window's last pixels, odd sizes.
        {293, 187, 7, 13, kUnique, 0.7},
        // One of the two white patches.
        {240, 150, 20, 20, kTwoPatches, 0.7},
        // A button beside one that looks like it.
        {20, 150, 40, 16, kTwoButtons, 0.94},
    };
    for (const Case& c : cases) {
        const GrabRun run = Grab(
            {"--window", window, "--rect", Rect(c.x, c.y, c.widthPx, c.heightPx), OutputFile()});
        EXPECT_EQ(run.exitStatus, 0) << c.x;
        ExpectVerdictAndNote(run.output, c.verdict, c.similarity);
        ExpectSavedPart(screen, m_origin.x + c.x, m_origin.y + c.y, c.widthPx, c.heightPx);
    }
}

TEST_P(PixhoundGrabLiveTest, ARectBeyondTheCaptureAGoneWindowOrNoDisplayIsBadInput) {
    const std::string window = std::to_string(m_window->Id());
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string lastError;
    };
    const Case cases[] = {
        {{"--window", window, "--rect", "290,10,11,10", OutputFile()},
         {},
         "pixhound-grab: --rect 290,10,11,10 is not wholly inside the capture, 0,0,300,200\n"},
        {{"--window", window, "--rect", "-1,0,5,5", OutputFile()},
         {},
         "pixhound-grab: --rect -1,0,5,5 is not wholly inside the capture, 0,0,300,200\n"},
        {{"--rect", "1270,790,11,10", OutputFile()},
         {},
         "pixhound-grab: --rect 1270,790,11,10 is not wholly inside the capture, 0,0,1280,800\n"},
        {{OutputFile()}, {"DISPLAY="}, "pixhound-grab: cannot open the X display\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Grab(c.arguments, false, c.environment).exitStatus, 2);
        EXPECT_EQ(Grab(c.arguments, true, c.environment).output, c.lastError);
    }
    // Named as given, in decimal or in hex.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(m_window->Id()));
    m_window->Destroy();
    for (const std::string& name : {window, std::string(hex)}) {
        const std::vector<std::string> gone = {"--window", name, "--rect", "0,0,5,5", OutputFile()};
        EXPECT_EQ(Grab(gone).exitStatus, 2);
        // One line: what the X connection says of the failure is silenced.
        EXPECT_EQ(Grab(gone, true).output,
                  "pixhound-grab: no window " + name + " on the display\n");
    }
    EXPECT_FALSE(std::filesystem::exists(os::PathFromUtf8(OutputFile())));
}

// Deliberate (main.cpp): the picture is saved whatever becomes of its note.
TEST_P(PixhoundGrabLiveTest, ANoteThatCannotBeWrittenLeavesThePictureSavedAndSaysSo) {
    std::filesystem::create_directory(os::PathFromUtf8(NoteFile()));
    const std::vector<std::string> arguments = {
        "--rect", Rect(m_origin.x + 40, m_origin.y + 30, 50, 35), OutputFile()};
    const GrabRun run = Grab(arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_TRUE(run.output.ends_with("\n" + std::string(kUnique) + "\n")) << run.output;
    const std::string errors = Grab(arguments, true).output;
    EXPECT_TRUE(
        errors.starts_with("pixhound-grab: the picture is saved, but not its note: "
                           "cannot write " +
                           NoteFile() + ": "))
        << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(pxengine::LoadPictureFile(OutputFile()).picture);
}

// A drag from one corner to the other, through a point between, as a hand
// makes it.
TEST_P(PixhoundGrabLiveTest, ADraggedRectangleIsSaved) {
    const pxengine::Image screen = CaptureScreen();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"Screen", {OutputFile()}},
        {"Window", {"--window", std::to_string(m_window->Id()), OutputFile()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(os::PathFromUtf8(OutputFile()));
        auto picker = StartPicker(c.arguments);
        ASSERT_TRUE(picker) << "the picker did not come up";
        // From the bottom-right corner up to the top-left one.
        const int right = m_origin.x + 101;
        const int bottom = m_origin.y + 77;
        ASSERT_TRUE(m_input->MoveTo(right, bottom)) << m_input->LastError();
        ASSERT_TRUE(m_input->PressButton(1)) << m_input->LastError();
        ASSERT_TRUE(m_input->MoveTo(right - 20, bottom - 20)) << m_input->LastError();
        ASSERT_TRUE(m_input->MoveTo(m_origin.x + 60, m_origin.y + 40)) << m_input->LastError();
        ASSERT_TRUE(m_input->ReleaseButton(1)) << m_input->LastError();
        const std::string output = picker->ReadOutput(20s);
        EXPECT_EQ(picker->WaitForExit(20s), 0);
        EXPECT_TRUE(output.starts_with("size: 41 x 37 pixels\n")) << output;
        ExpectSavedPart(screen, m_origin.x + 60, m_origin.y + 40, 41, 37);
    }
}

TEST_P(PixhoundGrabLiveTest, EscCancelsWithStatusOneAndWritesNothing) {
    auto picker = StartPicker({OutputFile()});
    ASSERT_TRUE(picker) << "the picker did not come up";
    // A drag begun and not finished is cancelled too.
    ASSERT_TRUE(m_input->MoveTo(m_origin.x + 10, m_origin.y + 10));
    ASSERT_TRUE(m_input->PressButton(1));
    ASSERT_TRUE(m_input->MoveTo(m_origin.x + 50, m_origin.y + 50));
    ASSERT_TRUE(m_input->TypeKey(kEscape)) << m_input->LastError();
    EXPECT_EQ(picker->ReadOutput(20s), "");
    EXPECT_EQ(picker->WaitForExit(20s), 1);
    ASSERT_TRUE(m_input->ReleaseButton(1));
    EXPECT_FALSE(std::filesystem::exists(os::PathFromUtf8(OutputFile())));
}

INSTANTIATE_TEST_SUITE_P(X11, PixhoundGrabLiveTest, ::testing::Bool(),
                         x11test::WindowManagerCaseName);

}  // namespace
