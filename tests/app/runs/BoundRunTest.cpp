// Runs against a bound window, over the real engine on a fake screen: what
// a bind, an unbind and a calibration mean for the clicks that follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "os/GbkText.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "tests/app/runs/NoiseScreen.h"
#include "tests/app/runs/RealEngineDialog.h"
#include "tests/app/runs/RunTestSupport.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/FakeScreenBackend.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"

namespace {

using pxtest::ScreenPoint;
using Strings = std::vector<std::string>;

// A window whose client area lies at (50, 40) on the 200 x 150 noise screen
// and holds the noise picture at (20, 15) of it: screen (70, 55).
constexpr std::uint32_t kWindow = 0x400001;
constexpr pxengine::ScreenArea kClient{50, 40, 120, 90};

class BoundRun : public testing::Test {
protected:
    BoundRun() {
        std::filesystem::create_directory(m_root.Path() / "pictures2");
        m_root.Write("pictures2/图1.bmp", pxtest::WriteBmp(NoisePicture(), {}));
        harness.desktop.SetExecutablePath((m_root.Path() / "pixhound").string());
        harness.desktop.AddWindow(kWindow, {45, 20, 175, 135}, kClient.width, kClient.height,
                                  "游戏");
        harness.Click(ids::kTask2Check);
    }

    // Whether every click of the scan landed on the picture at screen
    // (70, 55), 12 x 9 pixels, and there was one.
    bool ClickedOnlyThePicture() const {
        const auto& clicks = m_dialog.screen->clickPoints;
        for (const ScreenPoint& click : clicks) {
            if (click.x < 70 || click.x >= 82 || click.y < 55 || click.y >= 64) return false;
        }
        return !clicks.empty();
    }

    pxtest::TempFolder m_root;
    support::ScopedDelaySpeedUp m_speedUp{100};
    RealEngineDialog m_dialog{NoiseScreen(), [](pxtest::FakeScreenBackend& screen) {
                                  screen.windows[kWindow] = kClient;
                                  screen.windowAtPointer = kWindow;
                              }};
    DialogHarness& harness = m_dialog.harness;
};

// A bind after an unbind connects the engine again: the scan finds and
// clicks in the window just bound, and the run log names it.
TEST_F(BoundRun, UnbindThenBindAndTheScanClicks) {
    harness.Click(ids::kBindButton);
    harness.Click(ids::kUnbindButton);
    harness.Click(ids::kBindButton);
    harness.window.SetCheck(kSlots[0].imageCheck, 1);
    RunOneScanPass(harness);
    EXPECT_TRUE(ClickedOnlyThePicture());
    const Strings run = FileMessages(harness.RunLogFile());
    ASSERT_EQ(run.size(), 4u);
    EXPECT_EQ(run[1], "绑定窗口：游戏 120×90");
    EXPECT_EQ(run[3], "绑定窗口：游戏 120×90");
}

// The bound window closing during a run is told once, however many searches
// meet it gone.
TEST_F(BoundRun, TheBoundWindowClosingIsToldOnce) {
    harness.Click(ids::kBindButton);
    harness.window.SetCheck(kSlots[0].imageCheck, 1);
    RunOneScanPass(harness);
    ASSERT_TRUE(ClickedOnlyThePicture());
    m_dialog.screen->windows.clear();
    for (int pass = 0; pass < 3; ++pass) RunOneScanPass(harness);
    const Strings run = FileMessages(harness.RunLogFile());
    EXPECT_EQ(std::count(run.begin(), run.end(), logtext::kBoundWindowGone), 1);
    EXPECT_EQ(m_dialog.screen->clicks, 1);
}

// Calibration writes the point the click run clicks: where the pointer was
// calibrated is where the click lands, bound or not.
TEST_F(BoundRun, TheClickRunClicksWhereTheCalibrationPointed) {
    for (const bool bound : {false, true}) {
        if (bound) harness.Click(ids::kBindButton);
        const ScreenPoint spot = bound ? ScreenPoint{101, 73} : ScreenPoint{33, 44};
        m_dialog.screen->pointer = spot;
        harness.Click(ids::kCalibrateButton);
        harness.window.Type(ids::kIntervalEdit, "0");
        harness.dialog.ClickStep();
        ASSERT_FALSE(m_dialog.screen->clickPoints.empty());
        EXPECT_EQ(m_dialog.screen->clickPoints.back(), spot) << (bound ? "bound" : "unbound");
        const std::string x = harness.window.State(ids::kClickXEdit).text;
        EXPECT_EQ(x, std::to_string(bound ? spot.x - kClient.x : spot.x));
    }
}

// Started with no window bound, a slot that searches the client area has
// nowhere to search: one line says so, in both logs.
TEST_F(BoundRun, StartWithoutABindSaysNoWindowIsBound) {
    harness.window.SetCheck(kSlots[0].imageCheck, 1);
    harness.window.SetCheck(kSlots[1].imageCheck, 1);
    harness.Click(ids::kStartButton);
    const std::string gbkLine = os::Utf8ToGbk(logtext::kNoWindowBound);
    ASSERT_TRUE(
        Eventually([&] { return harness.DebugLogFile().find(gbkLine) != std::string::npos; }));
    harness.Click(ids::kStopButton);
    ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              (Strings{logtext::kScanStarted, "图2.bmp：找不到图片", logtext::kNoWindowBound}));
    EXPECT_EQ(m_dialog.screen->clicks, 0);
}

}  // namespace
