/*
 * Places fake windows and a pointer on a fake desktop, clicks the calibrate button and checks the
 * point put into the click edits. That point is the pointer's position measured from the outer
 * corner of the window under it, or from the screen's corner if there is none. Calibration reads
 * the desktop and not the engine, so it still works after the engine is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/LogLines.h"

namespace {

using Strings = std::vector<std::string>;

class PointCalibration : public testing::Test {
protected:
    // Stands before the harness so that the faster pace holds from before the dialog is built
    // until after it is destroyed.
    support::ScopedDelaySpeedUp m_speedUp{100};
    DialogHarness harness;
};

TEST_F(PointCalibration, OffsetsFromTheOuterCorner) {
    // The rectangle is left, top, right, bottom on the screen, followed by the client width and
    // height. The pointer at (140, 75) less the corner (100, 50) gives 40 and 25.
    harness.desktop.AddWindow(77, {100, 50, 740, 530}, 630, 450);
    harness.desktop.SetCursorPos(platform::ScreenPoint{140, 75});
    harness.Click(ids::kCalibrateButton);

    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, "当前任务：坐标标定");
    EXPECT_EQ(harness.window.State(ids::kClickXEdit).text, "40");
    EXPECT_EQ(harness.window.State(ids::kClickYEdit).text, "25");
    // Y is logged before X. The file keeps that order, and the box below shows the newest line
    // first, so X leads there.
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              (Strings{std::string(logtext::kCalibratedY) + "25",
                       std::string(logtext::kCalibratedX) + "40"}));
    EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text),
              (Strings{std::string(logtext::kCalibratedX) + "40",
                       std::string(logtext::kCalibratedY) + "25"}));
}

TEST_F(PointCalibration, ChildControlMeasuresFromItsOwnCorner) {
    harness.desktop.AddWindow(77, {100, 50, 740, 530}, 630, 450);
    harness.desktop.AddWindow(78, {200, 150, 300, 180}, 96, 26);
    // The pointer is inside both rectangles. Measured from the child's corner it is 205 - 200 = 5
    // and 160 - 150 = 10; the outer window would give 105 and 110.
    harness.desktop.SetCursorPos(platform::ScreenPoint{205, 160});
    harness.Click(ids::kCalibrateButton);
    EXPECT_EQ(harness.window.State(ids::kClickXEdit).text, "5");
    EXPECT_EQ(harness.window.State(ids::kClickYEdit).text, "10");
}

TEST_F(PointCalibration, NoWindowGivesScreenCoordinates) {
    harness.desktop.SetCursorPos(platform::ScreenPoint{321, 123});
    harness.Click(ids::kCalibrateButton);
    EXPECT_EQ(harness.window.State(ids::kClickXEdit).text, "321");
    EXPECT_EQ(harness.window.State(ids::kClickYEdit).text, "123");
}

TEST_F(PointCalibration, FailedPointerReadUsesOrigin) {
    harness.desktop.AddWindow(77, {100, 50, 740, 530}, 630, 450);
    // No position can be read, so the point falls back to (0, 0). That is outside the window, so
    // no corner is taken off and the edits show 0 and not -100 and -50.
    harness.desktop.SetCursorPos(std::nullopt);
    harness.Click(ids::kCalibrateButton);
    EXPECT_EQ(harness.window.State(ids::kClickXEdit).text, "0");
    EXPECT_EQ(harness.window.State(ids::kClickYEdit).text, "0");
}

TEST_F(PointCalibration, WorksAfterUnbindWithoutTheEngine) {
    harness.desktop.AddWindow(77, {100, 50, 740, 530}, 630, 450);
    harness.desktop.SetCursorPos(platform::ScreenPoint{140, 75});
    harness.Click(ids::kUnbindButton);
    // Counted after the unbind, which makes engine calls of its own, so that what is compared is
    // the calibration alone.
    const std::size_t calls = harness.journal->Calls().size();
    harness.Click(ids::kCalibrateButton);
    EXPECT_EQ(harness.window.State(ids::kClickXEdit).text, "40");
    EXPECT_EQ(harness.journal->Calls().size(), calls);
}

}  // namespace
