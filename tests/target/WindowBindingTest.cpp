/*
 * Clicks the bind and unbind buttons and checks the dialog, the logs and the journal of engine
 * calls. A bind takes one window handle from the engine and finds another window through the
 * desktop, whose client area it records. The two sources are set separately, so the tests can tell
 * which value came from where. Unbinding releases the window and destroys the engine, after which
 * both buttons still work but reach no engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "support/DelayCounter.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/LogLines.h"

namespace {

using Strings = std::vector<std::string>;

// Binding waits almost four seconds in counter time; a hundredfold pace keeps
// each case short while every wait keeps its length.
constexpr int kSpeedUp = 100;

class WindowBinding : public testing::Test {
protected:
    // The body runs after both members are built. The engine answers 4242 while the desktop knows
    // 77 and 78, so a handle that turns up in a log shows its source.
    WindowBinding() {
        harness.engine->SetWindowAtPointer(4242);
        // A top-level window with a child control; the pointer is over the child.
        harness.desktop.AddWindow(77, {100, 50, 740, 530}, 630, 450);
        harness.desktop.AddWindow(78, {200, 150, 300, 180}, 96, 26);
        harness.desktop.SetCursorPos(platform::ScreenPoint{150, 100});
    }

    // Comes before the harness so that the waits made while it is built and destroyed run at the
    // same pace.
    support::ScopedDelaySpeedUp m_speedUp{kSpeedUp};
    DialogHarness harness;
};

TEST_F(WindowBinding, BindLogsAndRecordsTheClientArea) {
    harness.Click(ids::kBindButton);

    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, "当前任务：绑定窗口");
    EXPECT_EQ(harness.dialog.BoundWindow(), 4242);
    const ClientArea area = harness.dialog.RecordedClientArea();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    // The client size of 77, whose rectangle holds (150, 100); the outer rectangle would give 640
    // by 480.
    EXPECT_EQ(area.width, 630);
    EXPECT_EQ(area.height, 450);

    EXPECT_EQ(FileMessages(harness.RunLogFile()), Strings{"绑定窗口完毕"});
    EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text), Strings{"绑定窗口完毕"});
    // A bind writes seven debug lines: the done message, the engine's handle, the desktop's
    // handle, then left, top, width and height of the client area.
    EXPECT_EQ(FileMessages(harness.DebugLogFile()),
              (Strings{"绑定窗口完毕", "窗口句柄：4242", "窗口句柄：77", "窗口左上X坐标：0",
                       "窗口左上Y坐标：0", "窗口右上X坐标：630", "窗口右上Y坐标：450"}));
}

TEST_F(WindowBinding, EngineCallsInOrderWithTheirWaits) {
    // Ticking task 2 before the bind is what makes pictures2 the folder handed to the engine.
    harness.Click(ids::kTask2Check);
    harness.Click(ids::kBindButton);

    const auto calls = harness.journal->Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2].id, DispatchId::SetPictureFolder);
    EXPECT_EQ(calls[2].args, Strings{"/opt/x//pictures2"});
    EXPECT_EQ(calls[3].id, DispatchId::WindowAtPointer);
    EXPECT_EQ(calls[4].id, DispatchId::AttachWindow);
    // The engine is reached only with the modes the driver accepts, so a bind
    // with any other mode texts would show no AttachWindow here.
    EXPECT_EQ(calls[4].args, Strings{"4242"});
    // Turns real time back into counter time: 1900 counter milliseconds at a hundredfold pace are
    // 19 real ones. The check below has no upper bound, since a busy machine can stretch a wait.
    const auto waitMs = [](auto from, auto to) {
        return std::chrono::duration<double, std::milli>(to - from).count() * kSpeedUp;
    };
    EXPECT_GE(waitMs(calls[2].at, calls[3].at), 1900.0);
}

TEST_F(WindowBinding, PointerOverChildRecordsTheChildsClientArea) {
    // (210, 160) lies in both rectangles, and the child's client size is the one recorded. The
    // engine still answers 4242, so the change shows in the desktop's handle, the third debug
    // line.
    harness.desktop.SetCursorPos(platform::ScreenPoint{210, 160});
    harness.Click(ids::kBindButton);
    const ClientArea area = harness.dialog.RecordedClientArea();
    EXPECT_EQ(area.width, 96);
    EXPECT_EQ(area.height, 26);
    EXPECT_EQ(FileMessages(harness.DebugLogFile()).at(2), "窗口句柄：78");
}

// (5, 5) is outside both windows and the engine answers 0, so neither source finds a window. The
// bind still runs to its end and logs all seven lines, with zeros in them.
TEST_F(WindowBinding, NoWindowAtPointerGivesZeros) {
    harness.engine->SetWindowAtPointer(0);
    harness.desktop.SetCursorPos(platform::ScreenPoint{5, 5});
    harness.Click(ids::kBindButton);

    EXPECT_EQ(harness.dialog.BoundWindow(), 0);
    const ClientArea area = harness.dialog.RecordedClientArea();
    EXPECT_EQ(area.width, 0);
    EXPECT_EQ(area.height, 0);
    EXPECT_EQ(FileMessages(harness.DebugLogFile()),
              (Strings{"绑定窗口完毕", "窗口句柄：0", "窗口句柄：0", "窗口左上X坐标：0",
                       "窗口左上Y坐标：0", "窗口右上X坐标：0", "窗口右上Y坐标：0"}));
}

TEST_F(WindowBinding, SecondBindAttachesAgainAndReplaces) {
    harness.Click(ids::kBindButton);
    harness.engine->SetWindowAtPointer(5151);
    harness.desktop.AddWindow(90, {0, 0, 300, 200}, 280, 170);
    // (20, 20) is inside window 90 and outside 77 and 78, so a width of 280 can come from the new
    // window alone.
    harness.desktop.SetCursorPos(platform::ScreenPoint{20, 20});
    harness.Click(ids::kBindButton);

    EXPECT_EQ(harness.journal->CallsOf(DispatchId::AttachWindow).size(), 2u);
    // The second bind attaches directly, without releasing the first window.
    EXPECT_TRUE(harness.journal->CallsOf(DispatchId::ReleaseWindow).empty());
    EXPECT_EQ(harness.dialog.BoundWindow(), 5151);
    EXPECT_EQ(harness.dialog.RecordedClientArea().width, 280);
    EXPECT_EQ(FileMessages(harness.RunLogFile()).size(), 2u);
}

TEST_F(WindowBinding, UnbindReleasesOnceAndLaterBindsReachNoEngine) {
    harness.Click(ids::kBindButton);
    harness.Click(ids::kUnbindButton);
    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, "当前任务：窗口绑定解除");
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::ReleaseWindow).size(), 1u);
    EXPECT_TRUE(harness.journal->destroyed);
    // Taken after the unbind, so any later growth would mean a call to an engine that has been
    // destroyed.
    const std::size_t callsAfterUnbind = harness.journal->Calls().size();

    harness.Click(ids::kBindButton);
    EXPECT_EQ(harness.journal->Calls().size(), callsAfterUnbind);
    // Without an engine the handle becomes 0, while the desktop still supplies the client area, so
    // the width stays 630. The bind logs in full as well: two run log lines, and 2 x 7 = 14 debug
    // lines.
    EXPECT_EQ(harness.dialog.BoundWindow(), 0);
    EXPECT_EQ(FileMessages(harness.RunLogFile()).size(), 2u);
    EXPECT_EQ(FileMessages(harness.DebugLogFile()).size(), 14u);
    EXPECT_EQ(harness.dialog.RecordedClientArea().width, 630);

    // Cleared first, so that the text checked below must come from the second unbind and not be
    // left from the first.
    harness.window.SetDlgItemText(ids::kStatusLine, "");
    harness.Click(ids::kUnbindButton);
    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, "当前任务：窗口绑定解除");
    EXPECT_EQ(harness.journal->Calls().size(), callsAfterUnbind);
}

// Unbinding leaves the handle and the area as recorded; as the test above shows, it is the next
// bind that overwrites them.
TEST_F(WindowBinding, UnbindKeepsTheRecordedArea) {
    harness.Click(ids::kBindButton);
    harness.Click(ids::kUnbindButton);
    EXPECT_EQ(harness.dialog.BoundWindow(), 4242);
    EXPECT_EQ(harness.dialog.RecordedClientArea().height, 450);
}

}  // namespace
