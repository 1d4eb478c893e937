// pixhound end to end on a private X server, with and without a window
// manager: the real program, the demo target and real pointer input on the
// dialog's controls, checked from the target's record and the log files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MainDialogTemplate.h"
#include "os/Utf8Path.h"
#include "runs/ScanLogLines.h"
#include "support/LogLines.h"
#include "support/LogText.h"
#include "support/LogTexts.h"
#include "tests/fakes/TempFolder.h"
#include "tests/x11/support/DisplayFixture.h"
#include "tools/pixhound-drive/DesktopWindows.h"
#include "tools/pixhound-drive/ScriptedSession.h"
#include "tools/pixhound-drive/TargetPlacement.h"
#include "tools/pixhound-target/TargetRecord.h"

namespace {

using namespace std::chrono_literals;
using drive::InputTimeAfter;
using pxtarget::TargetRecord;
using x11test::ChildProcess;

const std::filesystem::path kPixhound = PIXHOUND_PATH;
constexpr int kScreenWidthPx = 1920;
constexpr int kScreenHeightPx = 1080;
constexpr int kTargetWidthPx = 480;
constexpr int kTargetHeightPx = 360;
// The scan moves the pointer into a box of this size at the found corner.
constexpr int kClickBoxPx = 25;
constexpr std::size_t kClicks = 4;

// What the target shows: slots 1 and 2 of task one, and slot 1 of task two,
// which has the same file name in another folder. Task one is ticked, so
// only its 图1 may be clicked.
struct ShownPicture {
    const char* taskFolder;
    const char* file;
    int x;
    int y;
};
constexpr ShownPicture kShown[] = {
    {"pictures1", "图1.bmp", 64, 48},
    {"pictures1", "图2.bmp", 300, 200},
    {"pictures2", "图1.bmp", 180, 240},
};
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

class ScriptedRunTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!x11test::ProgramInstalled("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        if (GetParam() && !x11test::ProgramInstalled("openbox")) {
            GTEST_SKIP() << "openbox is not installed";
        }
        std::string failure;
        m_display =
            x11test::TestDisplay::Start({kScreenWidthPx, kScreenHeightPx, GetParam()}, failure);
        ASSERT_NE(m_display, nullptr) << failure;
        // pixhound writes its logs to its current directory.
        ASSERT_NO_FATAL_FAILURE(
            Launch({"env", "-C", m_folder.Path().string(), kPixhound.string()}, m_pixhound));
        ASSERT_NO_FATAL_FAILURE(StartTargetBesideDialog());
    }

    static void Launch(const std::vector<std::string>& argv, std::optional<ChildProcess>& slot) {
        // The private X server comes without a session bus. Saying there is
        // none keeps Qt from having libdbus try to start one, which leaks
        // and would fail a leak-checked build for what is no fault of ours.
        auto started = ChildProcess::Start(
            {.argv = argv,
             .environment = {"QT_QPA_PLATFORM=xcb", "DBUS_SESSION_BUS_ADDRESS=disabled:"}});
        ASSERT_TRUE(started) << argv.front() << " did not start";
        slot.emplace(std::move(*started));
    }

    void StartTargetBesideDialog() {
        drive::DesktopWindows windows;
        const drive::WindowId dialog = windows.WaitForTitle(MainDialogTemplate().caption, 20s);
        const auto frame = windows.Frame(dialog);
        const auto client = windows.ClientArea(dialog);
        ASSERT_TRUE(frame && client);
        const auto place = drive::PlaceBeside(*frame, *client, kTargetWidthPx, kTargetHeightPx,
                                              {0, 0, kScreenWidthPx, kScreenHeightPx});
        ASSERT_TRUE(place);
        std::vector<std::string> argv = {
            PIXHOUND_TARGET_PATH,
            "--size",
            std::to_string(kTargetWidthPx) + "x" + std::to_string(kTargetHeightPx),
            "--position",
            std::to_string(place->x) + "," + std::to_string(place->y),
            "--record",
            RecordFile().string()};
        for (const ShownPicture& shown : kShown) {
            argv.push_back((kPixhound.parent_path() / shown.taskFolder / shown.file).string() +
                           "@" + std::to_string(shown.x) + "," + std::to_string(shown.y));
        }
        Launch(argv, m_target);
    }

    std::filesystem::path RecordFile() const { return m_folder.Path() / "record.txt"; }
    drive::SessionFiles Files() const { return {m_folder.Path(), RecordFile()}; }
    TargetRecord Record() const { return pxtarget::ReadTargetRecord(RecordFile()); }

    std::vector<std::string> LogMessages(const char* file) const {
        return support::ReadFileMessages(os::Utf8FromPath(m_folder.Path() / file));
    }

    bool PixhoundRunning() { return !m_pixhound->WaitForExit(0ms).has_value(); }

    pxtest::TempFolder m_folder;
    std::unique_ptr<x11test::TestDisplay> m_display;
    // Ended before the display goes.
    std::optional<ChildProcess> m_pixhound;
    std::optional<ChildProcess> m_target;
};

TEST_P(ScriptedRunTest, BindScanStopThenCalibrateClickStopThenClose) {
    drive::ScriptedSession session(Files());

    // Bind: the engine takes the target's own window, and the client area
    // measured under the pointer is the target's.
    const drive::BindOutcome bind = session.BindTarget();
    const TargetRecord shown = Record();
    ASSERT_EQ(shown.pictures.size(), std::size(kShown));
    EXPECT_EQ(static_cast<std::uint32_t>(bind.engineWindow), shown.window);
    EXPECT_EQ(static_cast<std::uint32_t>(bind.windowUnderPointer), shown.window);
    EXPECT_EQ(bind.clientRight, kTargetWidthPx);
    EXPECT_EQ(bind.clientBottom, kTargetHeightPx);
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
    EXPECT_EQ(
        LogMessages(support::kRunLogFile),
        ThenRepeated({logtext::kBindDone, logtext::kScanStarted}, {kHitLine}, scanClicks.size()));
    EXPECT_EQ(
        LogMessages(support::kDebugLogFile),
        ThenRepeated({logtext::kScanWorkerStarted},
                     {std::string(logtext::kPictureFound) + "图1.bmp", kHitLine, kExactScoreLine},
                     scanClicks.size()));
    EXPECT_TRUE(PixhoundRunning());

    // Calibrated click run: the target's window has no frame of its own, so
    // the point measured from its outer corner is the point in its client
    // area, and every click lands exactly there.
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
