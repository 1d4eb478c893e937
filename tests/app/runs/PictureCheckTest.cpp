// Start with pictures a search cannot use, over the real engine: the
// pictures are real files in a task folder, the screen is a fake one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "os/GbkText.h"
#include "runs/ScanLogLines.h"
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
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::Image;
using Strings = std::vector<std::string>;

// 83 of its 100 pixels white; nowhere on the noise screen.
Image MostlyWhite() {
    Image picture = pxtest::Noise(10, 10, 5);
    std::fill(picture.pixels.begin(), picture.pixels.begin() + 83, 0xFFFFFFFFu);
    return picture;
}

std::string ProblemLine(const std::string& file, const std::string& problem) {
    return file + std::string(logtext::kProblemSeparator) + problem;
}

class PictureCheckAtStart : public testing::Test {
protected:
    PictureCheckAtStart() {
        // Task 2's folder, beside the executable; 图2.bmp is not there.
        std::filesystem::create_directory(m_root.Path() / "pictures2");
        m_root.Write("pictures2/图1.bmp", pxtest::WriteBmp(NoisePicture(), {}));
        m_root.Write("pictures2/图3.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'});
        m_root.Write("pictures2/图4.bmp", pxtest::WriteBmp(MostlyWhite(), {}));
        harness.desktop.SetExecutablePath((m_root.Path() / "pixhound").string());
        harness.Click(ids::kTask2Check);
        for (int slot = 0; slot < 4; ++slot) harness.window.SetCheck(kSlots[slot].imageCheck, 1);
        // Slot 1 searches the whole screen; the others fail before any area counts.
        harness.window.SetCheck(kSlots[0].regionSwitch, 1);
        const Strings edges{"0", "0", "200", "150"};
        for (std::size_t i = 0; i < edges.size(); ++i) {
            harness.window.Type(kSlots[0].regionEdits[i], edges[i]);
        }
        harness.window.SetCheck(ids::kDebugCheck, 1);
    }

    // Starts a run, lets it find 图1 at least once and stops it.
    void RunUntilAHit(const std::string& hitLine) {
        const std::string gbkHitLine = os::Utf8ToGbk(hitLine);
        harness.Click(ids::kStartButton);
        ASSERT_TRUE(
            Eventually([&] { return harness.RunLogFile().find(gbkHitLine) != std::string::npos; }));
        harness.Click(ids::kStopButton);
        ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    }

    pxtest::TempFolder m_root;
    support::ScopedDelaySpeedUp m_speedUp{10};
    RealEngineDialog m_dialog{NoiseScreen()};
    DialogHarness& harness = m_dialog.harness;
};

TEST_F(PictureCheckAtStart, NamesEachProblemPictureOnceInSlotOrderThenTheRunFindsTheRest) {
    const std::string hitLine = HitLine("图1.bmp", 70, 55);
    RunUntilAHit(hitLine);

    const Strings problems{
        ProblemLine("图2.bmp", std::string(logtext::kPictureMissing)),
        ProblemLine("图3.bmp", std::string(logtext::kPictureUnreadable)),
        ProblemLine("图4.bmp", std::string(logtext::kPlainPictureBefore) + "83" +
                                   std::string(logtext::kPlainPictureAfter)),
    };
    // No window is bound, and the ticked slots without a region have
    // nowhere to search: the line after the problems says so.
    const Strings run = FileMessages(harness.RunLogFile());
    ASSERT_GE(run.size(), 6u);
    EXPECT_EQ(run[0], logtext::kScanStarted);
    EXPECT_EQ(Strings(run.begin() + 1, run.begin() + 4), problems);
    EXPECT_EQ(run[4], logtext::kNoWindowBound);
    for (std::size_t i = 5; i < run.size(); ++i) EXPECT_EQ(run[i], hitLine) << i;

    // The box shows the same lines, newest on top.
    const Strings box = BoxMessages(harness.window.State(ids::kLogBox).text);
    EXPECT_EQ(Strings(box.rbegin(), box.rend()), run);

    // The debug log was emptied by the worker before the check, so the
    // problem lines stand right after its header.
    const Strings debug = FileMessages(harness.DebugLogFile());
    ASSERT_GE(debug.size(), 8u);
    EXPECT_EQ(debug[0], logtext::kScanWorkerStarted);
    EXPECT_EQ(Strings(debug.begin() + 1, debug.begin() + 4), problems);
    EXPECT_EQ(debug[4], logtext::kNoWindowBound);
    EXPECT_EQ(debug[5], std::string(logtext::kPictureFound) + "图1.bmp");
    EXPECT_EQ(debug[6], hitLine);
    EXPECT_EQ(debug[7], std::string(logtext::kScoreLabel) + "1.00") << "an exact copy";

    ASSERT_GE(m_dialog.screen->clicks, 1);
    for (const pxtest::ScreenPoint& click : m_dialog.screen->clickPoints) {
        EXPECT_TRUE(click.x >= 70 && click.x < 82 && click.y >= 55 && click.y < 64)
            << click.x << ", " << click.y;
    }
}

// After an unbind there is no engine to ask about pictures; that no window is
// bound is still said.
TEST_F(PictureCheckAtStart, AReleasedEngineChecksNothing) {
    harness.Click(ids::kUnbindButton);
    harness.Click(ids::kStartButton);
    ASSERT_TRUE(Eventually([&] { return !harness.DebugLogFile().empty(); }));
    harness.Click(ids::kStopButton);
    ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              (Strings{logtext::kScanStarted, logtext::kNoWindowBound}));
    EXPECT_EQ(FileMessages(harness.DebugLogFile()),
              (Strings{logtext::kScanWorkerStarted, logtext::kNoWindowBound}));
}

}  // namespace
