// pixhound end to end on a private X server, with and without a window
// manager: the real program, the demo target and real pointer input on the
// dialog's controls, checked from the target's record and the log files.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "runs/ClickLogLines.h"
#include "runs/ScanLogLines.h"
#include "support/LogText.h"
#include "support/LogTexts.h"
#include "tests/e2e/DialogBesideTarget.h"
#include "tests/x11/support/DisplayFixture.h"

namespace {

using namespace std::chrono_literals;
using drive::InputTimeAfter;
using e2e::DialogBesideTarget;
using pxtarget::TargetRecord;

// The scan moves the pointer into a box of this size at the found corner.
constexpr int kClickBoxPx = 25;
constexpr std::size_t kClicks = 4;
// Task one is ticked, so only its 图1, the first picture shown, may be clicked.
constexpr std::size_t kTaskOneSlotOne = 0;
const std::string kHitLine = HitLine("图1.bmp", 64, 48);
// The target shows the picture pixel for pixel.
const std::string kExactScoreLine = std::string(logtext::kScoreLabel) + "1.00";

std::vector<TargetRecord::Click> ClicksAfter(const TargetRecord& record, std::uint32_t time) {
    std::vector<TargetRecord::Click> clicks;
    for (const auto& click : record.clicks) {
        if (InputTimeAfter(click.serverTime, time)) {
            clicks.push_back(click);
        }
    }
    return clicks;
}

// `first`, then `times` copies of `repeated`: the log of a run with `times` hits.
std::vector<std::string> ThenRepeated(std::vector<std::string> first,
                                      const std::vector<std::string>& repeated, std::size_t times) {
    for (std::size_t index = 0; index < times; ++index) {
        first.insert(first.end(), repeated.begin(), repeated.end());
    }
    return first;
}

using ScriptedRunTest = DialogBesideTarget;

TEST_P(ScriptedRunTest, BindScanStopThenCalibrateClickStopThenClose) {
    drive::ScriptedSession session(Files());

    // Bind: the engine takes the target's own window, and the client area
    // measured under the pointer is the target's.
    const drive::BindOutcome bind = session.BindTarget();
    const TargetRecord shown = Record();
    ASSERT_EQ(shown.pictures.size(), DialogBesideTarget::SamplePictures().size());
    EXPECT_EQ(static_cast<std::uint32_t>(bind.engineWindow), shown.window);
    EXPECT_EQ(static_cast<std::uint32_t>(bind.windowUnderPointer), shown.window);
    EXPECT_EQ(bind.clientRight, e2e::kTargetWidthPx);
    EXPECT_EQ(bind.clientBottom, e2e::kTargetHeightPx);
    EXPECT_TRUE(PixhoundRunning());

    // Scan run of 图1, stopped after a few hits: every click lands in the
    // 25 x 25 box at the found corner, on task one's 图1 and nowhere else;
    // after Stop only the pass under way (one slot) may still click.
    const drive::RunTimes scan = session.ScanRun(1, kClicks, {});
    const TargetRecord afterScan = Record();
    const TargetRecord::Picture& clicked = afterScan.pictures[kTaskOneSlotOne];
    const drive::ScreenRect clickBox{clicked.x, clicked.y, kClickBoxPx, kClickBoxPx};
    const auto scanClicks = ClicksAfter(afterScan, scan.start);
    ASSERT_GE(scanClicks.size(), kClicks);
    EXPECT_EQ(afterScan.clicks.size(), scanClicks.size())
        << "the target was clicked before the scan started";
    for (const auto& click : scanClicks) {
        EXPECT_TRUE(click.left);
        EXPECT_TRUE(clickBox.Contains(click.windowX, click.windowY))
            << click.windowX << "," << click.windowY;
        EXPECT_EQ(click.picture, std::optional<int>(kTaskOneSlotOne));
    }
    EXPECT_LE(ClicksAfter(afterScan, scan.stop).size(), 1u);
    // The debug box was ticked: each hit logged where it was found.
    EXPECT_EQ(LogMessages(support::kRunLogFile),
              ThenRepeated({logtext::kBindDone,
                            BoundWindowLine(shown.window, "pixhound-target", e2e::kTargetWidthPx,
                                            e2e::kTargetHeightPx),
                            logtext::kScanStarted},
                           {kHitLine}, scanClicks.size()));
    EXPECT_EQ(
        LogMessages(support::kDebugLogFile),
        ThenRepeated({logtext::kScanWorkerStarted},
                     {std::string(logtext::kPictureFound) + "图1.bmp", kHitLine, kExactScoreLine},
                     scanClicks.size()));
    EXPECT_TRUE(PixhoundRunning());

    // Calibrated click run: the point calibrated is the point in the bound
    // target's client area, and every click lands exactly there.
    const drive::CalibratedRun run = session.CalibratedClickRun(kClicks);
    EXPECT_EQ(run.loggedPoint, run.point);
    const TargetRecord afterClicks = Record();
    const auto runClicks = ClicksAfter(afterClicks, run.times.start);
    ASSERT_GE(runClicks.size(), kClicks);
    EXPECT_EQ(afterClicks.clicks.size(), afterScan.clicks.size() + runClicks.size())
        << "the scan clicked after it had been stopped";
    for (const auto& click : runClicks) {
        EXPECT_EQ(std::make_pair(click.windowX, click.windowY),
                  std::make_pair(run.point.x, run.point.y));
        EXPECT_EQ(click.picture, std::nullopt);
    }
    // The step under way ends with its click; one more step may begin while
    // the dialog takes in the Stop click.
    EXPECT_LE(ClicksAfter(afterClicks, run.times.stop).size(), 2u);
    EXPECT_EQ(LogMessages(support::kDebugLogFile),
              std::vector<std::string>{logtext::kClickWorkerStarted});
    const std::vector<std::string> runLog = LogMessages(support::kRunLogFile);
    ASSERT_GE(runLog.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(runLog.end() - 3, runLog.end()),
        (std::vector<std::string>{std::string(logtext::kCalibratedY) + std::to_string(run.point.y),
                                  std::string(logtext::kCalibratedX) + std::to_string(run.point.x),
                                  logtext::kClickStarted}));

    // Alive until the dialog is closed, then gone; nothing clicked since
    // the runs were stopped.
    EXPECT_TRUE(PixhoundRunning());
    session.CloseDialog();
    EXPECT_EQ(m_pixhound->WaitForExit(10s), 0);
    EXPECT_EQ(Record().clicks.size(), afterClicks.clicks.size());
}

INSTANTIATE_TEST_SUITE_P(X11, ScriptedRunTest, ::testing::Bool(), x11test::WindowManagerCaseName);

}  // namespace
