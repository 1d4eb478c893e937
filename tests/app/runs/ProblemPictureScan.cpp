/*
 * Puts one usable and one problem picture in a task folder, scans them through the dialog until
 * the usable one has been hit several times, then stops the run and reads the logs. Folder, ticks
 * and region edits are set before the start button is clicked, and the problem lines are counted
 * once no worker is left to write more.
 */
#include "tests/app/runs/ProblemPictureScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "os/Utf8Path.h"
#include "runs/ScanLogLines.h"
#include "support/DelayCounter.h"
#include "tests/app/runs/NoiseScreen.h"
#include "tests/app/runs/RealEngineDialog.h"
#include "tests/app/runs/RunTestSupport.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"

void ExpectScanGoesOnBesideAProblemPicture(
    const std::function<void(const std::filesystem::path&)>& makeSecond,
    const std::string& problem) {
    // Declared before the dialog and so destroyed after it: the pictures outlive the engine that
    // reads them.
    pxtest::TempFolder root;
    const support::ScopedDelaySpeedUp speedUp{10};
    RealEngineDialog dialog{NoiseScreen()};
    DialogHarness& harness = dialog.harness;
    std::filesystem::create_directory(root.Path() / "pictures2");
    root.Write("pictures2/图1.bmp", pxtest::WriteBmp(NoisePicture(), {}));
    makeSecond(root.Path() / "pictures2" / os::PathFromUtf8("图2.bmp"));
    // Nothing is written at this path; it only makes the temp folder the place where pictures2 is
    // looked for.
    harness.desktop.SetExecutablePath((root.Path() / "pixhound").string());
    harness.Click(ids::kTask2Check);
    for (int slot = 0; slot < 2; ++slot) harness.window.SetCheck(kSlots[slot].imageCheck, 1);
    // Both search the whole screen.
    for (int slot = 0; slot < 2; ++slot) {
        harness.window.SetCheck(kSlots[slot].regionSwitch, 1);
        const char* const edges[] = {"0", "0", "200", "150"};
        for (std::size_t i = 0; i < std::size(edges); ++i) {
            harness.window.Type(kSlots[slot].regionEdits[i], edges[i]);
        }
    }
    // A hit is logged only while debug is ticked; without it `hits` would stay 0 and the wait
    // below would time out.
    harness.window.SetCheck(ids::kDebugCheck, 1);

    const std::string hitLine = HitLine("图1.bmp", 70, 55);
    const auto hits = [&] {
        const std::vector<std::string> run = FileMessages(harness.RunLogFile());
        return std::count(run.begin(), run.end(), hitLine);
    };
    harness.Click(ids::kStartButton);
    // Several passes, each past 图2.
    ASSERT_TRUE(Eventually([&] { return hits() >= 3; }));
    harness.Click(ids::kStopButton);
    ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));

    const std::string problemLine = "图2.bmp" + std::string(logtext::kProblemSeparator) + problem;
    // 图2 came up in several passes by now, so a count of 1 also shows that later passes did not
    // repeat the line.
    for (const std::string& log : {harness.RunLogFile(), harness.DebugLogFile()}) {
        const std::vector<std::string> lines = FileMessages(log);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), problemLine), 1) << problemLine;
    }
    EXPECT_GE(dialog.screen->clicks, 3);
}
