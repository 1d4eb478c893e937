#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/LogLines.h"

namespace {

using Strings = std::vector<std::string>;

class PointCalibration : public testing::Test {
protected:
    support::ScopedDelaySpeedUp m_speedUp{100};
    DialogHarness harness;
};

// The point written is the pointer's place in the engine's coordinates, the
// ones the click run clicks in: the bound window's client area while one is
// bound, the screen otherwise. The engine says which; a framed window's
// outer corner, or a child control's, plays no part.
TEST_F(PointCalibration, WritesThePointTheClickRunClicksAndLogsYThenX) {
    harness.desktop.AddWindow(77, {100, 50, 740, 530}, 630, 450);
    harness.desktop.AddWindow(78, {130, 70, 230, 100}, 96, 26);
    harness.desktop.SetCursorPos(platform::ScreenPoint{140, 75});
    harness.engine->SetPointer({{140, 75}, {36, 4}});
    harness.Click(ids::kCalibrateButton);

    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, statustext::kCalibrating);
    EXPECT_EQ(harness.window.State(ids::kClickXEdit).text, "36");
    EXPECT_EQ(harness.window.State(ids::kClickYEdit).text, "4");
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              (Strings{std::string(logtext::kCalibratedY) + "4",
                       std::string(logtext::kCalibratedX) + "36"}));
    EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text),
              (Strings{std::string(logtext::kCalibratedX) + "36",
                       std::string(logtext::kCalibratedY) + "4"}));
    EXPECT_EQ(harness.journal->CallsOf(fakeop::kPointer).size(), 1u);
}

// After an unbind no engine clicks anything; the screen point is written, as
// an unbound engine would click it once a bind connects one again.
TEST_F(PointCalibration, WithoutAnEngineWritesTheScreenPoint) {
    harness.desktop.AddWindow(77, {100, 50, 740, 530}, 630, 450);
    harness.desktop.SetCursorPos(platform::ScreenPoint{140, 75});
    harness.Click(ids::kUnbindButton);
    const std::size_t calls = harness.journal->Calls().size();
    harness.Click(ids::kCalibrateButton);
    EXPECT_EQ(harness.window.State(ids::kClickXEdit).text, "140");
    EXPECT_EQ(harness.window.State(ids::kClickYEdit).text, "75");
    EXPECT_EQ(harness.journal->Calls().size(), calls);

    harness.desktop.SetCursorPos(std::nullopt);
    harness.Click(ids::kCalibrateButton);
    EXPECT_EQ(harness.window.State(ids::kClickXEdit).text, "0") << "a failed read gives the origin";
    EXPECT_EQ(harness.window.State(ids::kClickYEdit).text, "0");
}

}  // namespace
