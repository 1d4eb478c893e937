/*
 * Drives the real dialog against a live target window and checks a run from both ends: the clicks
 * the target recorded and the lines the dialog logged. The fixture writes the picture first, then
 * opens the dialog, then starts the target showing that same file, so the place of a hit is known
 * beforehand. Each test binds the target, starts its run and stops it. The exact comparisons come
 * after the stop, when no further click can change the counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "runs/ScanLogLines.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"
#include "tests/dialog_x11/RealDialogFixture.h"
#include "tests/dialog_x11/RunTestPictures.h"
#include "tests/dialog_x11/TaskPicture.h"

namespace dialogx11 {
namespace {

using Lines = std::vector<std::string>;

class RunsOnX : public RealDialogFixture {
protected:
    void SetUpOnDisplay() override {
        const std::string picture = WriteTaskPicture("pictures1", "图1.bmp", FirstPicture());
        OpenDialog();
        StartTarget({{picture, kFirstPicturePlace}});
    }
};

TEST_F(RunsOnX, ScanRunClicksEveryHitInsideItsBoxAndNothingAfterStop) {
    BindAt({20, 20});
    Click(kSlots[0].imageCheck);
    Click(ids::kDebugCheck);
    Click(ids::kStartButton);
    ASSERT_TRUE(ClicksArrived(3)) << "the scan clicked " << target->Clicks().size() << " times";

    const std::vector<ClientPoint> clicks = StopAndSettle();
    // The box is half-open: with the picture at (150, 100) and a 25 pixel box, x from 150 to 174
    // and y from 100 to 124 pass.
    EXPECT_TRUE(std::ranges::all_of(clicks, InHitBox)) << testing::PrintToString(clicks);
    EXPECT_EQ(Text(ids::kStatusLine), statustext::kStopped);

    // Every hit was logged where the picture is, with the score of an exact
    // copy, then clicked once: as many hit lines as clicks.
    const std::string hit = HitLine("图1.bmp", 150, 100);
    Lines expectedRun = {logtext::kBindDone, BoundTargetLine(), logtext::kScanStarted};
    // How many hits fit in before the stop depends on timing, so the expected log is built from
    // the clicks received: 4 clicks ask for 4 hit lines here and for 1 + 3 * 4 = 13 debug lines
    // below.
    expectedRun.insert(expectedRun.end(), clicks.size(), hit);
    EXPECT_EQ(RunLog(), expectedRun);
    Lines expectedDebug = {logtext::kScanWorkerStarted};
    for (std::size_t index = 0; index < clicks.size(); ++index) {
        expectedDebug.insert(expectedDebug.end(),
                             {std::string(logtext::kPictureFound) + "图1.bmp", hit,
                              std::string(logtext::kScoreLabel) + "1.00"});
    }
    EXPECT_EQ(DebugLog(), expectedDebug);
}

TEST_F(RunsOnX, ClickRunClicksTheCalibratedPointAndNothingAfterStop) {
    BindAt({20, 20});
    CalibrateAt({70, 60});
    EXPECT_EQ(Text(ids::kClickXEdit), "70");
    EXPECT_EQ(Text(ids::kClickYEdit), "60");
    const std::vector<ClientPoint> clicks = ClickRunClicks();
    EXPECT_GE(clicks.size(), 3u);
    EXPECT_THAT(clicks, testing::Each(ClientPoint{70, 60}));
    EXPECT_EQ(RunLog(), (Lines{logtext::kBindDone, BoundTargetLine(),
                               std::string(logtext::kCalibratedY) + "60",
                               std::string(logtext::kCalibratedX) + "70", logtext::kClickStarted}));
    EXPECT_EQ(DebugLog(), Lines{logtext::kClickWorkerStarted});
}

}  // namespace
}  // namespace dialogx11
