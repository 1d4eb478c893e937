#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/ControlIds.h"
#include "engine/PictureFolderPath.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/LogLines.h"

namespace {

using Strings = std::vector<std::string>;

// Binding waits almost four seconds in counter time; a hundredfold pace keeps
// each case short while every wait keeps its length.
constexpr int kSpeedUp = 100;

// A top-level window with a child control, as the desktop knows them.
constexpr platform::WindowId kTopLevel = 77;
constexpr platform::WindowId kChild = 78;
constexpr platform::ScreenPoint kOnTopLevel{150, 100};
constexpr platform::ScreenPoint kOnChild{210, 160};
constexpr platform::ScreenPoint kOnNothing{5, 5};

class WindowBinding : public testing::Test {
protected:
    WindowBinding() {
        // The engine reports the top-level window; the pointer rests on it.
        harness.engine->SetWindowAtPointer(kTopLevel);
        harness.desktop.AddWindow(kTopLevel, {100, 50, 740, 530}, 630, 450, "记事本");
        harness.desktop.AddWindow(kChild, {200, 150, 300, 180}, 96, 26);
        harness.desktop.SetCursorPos(kOnTopLevel);
    }

    support::ScopedDelaySpeedUp m_speedUp{kSpeedUp};
    DialogHarness harness;
};

TEST_F(WindowBinding, BindLogsAndRecordsTheClientArea) {
    harness.Click(ids::kBindButton);

    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, statustext::kBinding);
    EXPECT_EQ(harness.dialog.BoundWindow(), 77);
    const ClientArea area = harness.dialog.RecordedClientArea();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.width, 630);
    EXPECT_EQ(area.height, 450);

    // The run log also names the window bound, title and client size.
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              (Strings{logtext::kBindDone, "绑定窗口：记事本 630×450"}));
    EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text),
              (Strings{"绑定窗口：记事本 630×450", logtext::kBindDone}));
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), BindDebugLines(77, 77, 630, 450));
}

TEST_F(WindowBinding, EngineCallsInOrderWithTheirWaits) {
    harness.Click(ids::kTask2Check);
    harness.Click(ids::kBindButton);

    const auto calls = harness.journal->Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2].id, DispatchId::SetPictureFolder);
    EXPECT_EQ(calls[2].args, Strings{"/opt/x/" + std::string(kTask2Folder)});
    EXPECT_EQ(calls[3].id, DispatchId::WindowAtPointer);
    EXPECT_EQ(calls[4].id, DispatchId::AttachWindow);
    // The engine is reached only with the modes the driver accepts, so a bind
    // with any other mode texts would show no AttachWindow here.
    EXPECT_EQ(calls[4].args, Strings{"77"});
    const auto waitMs = [](auto from, auto to) {
        return std::chrono::duration<double, std::milli>(to - from).count() * kSpeedUp;
    };
    EXPECT_GE(waitMs(calls[2].at, calls[3].at), 1900.0);
}

// Which window's client area a bind records, by what the engine reported
// and where the pointer is when the area is measured.
struct MeasureCase {
    const char* name;
    int engineWindow;
    platform::ScreenPoint pointer;
    platform::WindowId measured;
    int widthPx;
    int heightPx;
    // What the run log says of the window bound.
    std::string boundLine;
};

void PrintTo(const MeasureCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowBindingMeasures : public WindowBinding,
                              public testing::WithParamInterface<MeasureCase> {};

TEST_P(WindowBindingMeasures, TheBoundWindowOrWithoutOneTheWindowUnderThePointer) {
    const MeasureCase& c = GetParam();
    harness.engine->SetWindowAtPointer(c.engineWindow);
    harness.desktop.SetCursorPos(c.pointer);
    harness.Click(ids::kBindButton);

    EXPECT_EQ(harness.dialog.BoundWindow(), c.engineWindow);
    const ClientArea area = harness.dialog.RecordedClientArea();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.width, c.widthPx);
    EXPECT_EQ(area.height, c.heightPx);
    EXPECT_EQ(FileMessages(harness.RunLogFile()), (Strings{logtext::kBindDone, c.boundLine}));
    EXPECT_EQ(FileMessages(harness.DebugLogFile()),
              BindDebugLines(c.engineWindow, c.measured, c.widthPx, c.heightPx));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowBindingMeasures,
    testing::Values(
        // A child control under the pointer would confine every scan to it.
        MeasureCase{"pointer over a child control of the bound window", kTopLevel, kOnChild,
                    kTopLevel, 630, 450, "绑定窗口：记事本 630×450"},
        MeasureCase{"pointer moved off the bound window", kTopLevel, kOnNothing, kTopLevel, 630,
                    450, "绑定窗口：记事本 630×450"},
        MeasureCase{"no window from the engine, pointer over a child control", 0, kOnChild, kChild,
                    96, 26, logtext::kNoWindowFound},
        MeasureCase{"no window from the engine, pointer over a top-level window", 0, kOnTopLevel,
                    kTopLevel, 630, 450, logtext::kNoWindowFound},
        MeasureCase{"the bound window has gone", 4242, kOnTopLevel, 4242, 0, 0,
                    "绑定窗口：（无标题） 0×0"}));

TEST_F(WindowBinding, NoWindowAtPointerGivesZeros) {
    harness.engine->SetWindowAtPointer(0);
    harness.desktop.SetCursorPos(platform::ScreenPoint{5, 5});
    harness.Click(ids::kBindButton);

    EXPECT_EQ(harness.dialog.BoundWindow(), 0);
    const ClientArea area = harness.dialog.RecordedClientArea();
    EXPECT_EQ(area.width, 0);
    EXPECT_EQ(area.height, 0);
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), BindDebugLines(0, 0, 0, 0));
}

TEST_F(WindowBinding, SecondBindAttachesAgainAndReplaces) {
    harness.Click(ids::kBindButton);
    harness.engine->SetWindowAtPointer(90);
    harness.desktop.AddWindow(90, {0, 0, 300, 200}, 280, 170);
    harness.desktop.SetCursorPos(platform::ScreenPoint{20, 20});
    harness.Click(ids::kBindButton);

    EXPECT_EQ(harness.journal->CallsOf(DispatchId::AttachWindow).size(), 2u);
    EXPECT_TRUE(harness.journal->CallsOf(DispatchId::ReleaseWindow).empty());
    EXPECT_EQ(harness.dialog.BoundWindow(), 90);
    EXPECT_EQ(harness.dialog.RecordedClientArea().width, 280);
    EXPECT_EQ(FileMessages(harness.RunLogFile()).size(), 4u);
}

// An unbind releases the engine; a bind connects one again, so the scan
// works after 解除绑定 and 绑定窗口 (a mend: the engine stayed released and
// every scan found nothing). An unbind with no engine reaches none.
TEST_F(WindowBinding, UnbindReleasesAndTheNextBindConnectsAgain) {
    harness.Click(ids::kBindButton);
    harness.Click(ids::kUnbindButton);
    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, statustext::kUnbound);
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::ReleaseWindow).size(), 1u);
    EXPECT_TRUE(harness.journal->destroyed);

    harness.window.SetDlgItemText(ids::kStatusLine, "");
    harness.Click(ids::kUnbindButton);
    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, statustext::kUnbound);
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::ReleaseWindow).size(), 1u)
        << "a second unbind reached an engine";

    const auto released = harness.journal;
    harness.Click(ids::kBindButton);
    ASSERT_NE(harness.journal, released) << "the bind made no new engine";
    EXPECT_FALSE(harness.journal->destroyed);
    const auto calls = harness.journal->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].id, DispatchId::SetPictureFolder);
    EXPECT_EQ(calls[1].id, DispatchId::WindowAtPointer);
    EXPECT_EQ(calls[2].id, DispatchId::AttachWindow);
    EXPECT_EQ(FileMessages(harness.RunLogFile()).size(), 4u);
}

// A scan worker reads the recorded area while a bind on the UI thread
// replaces it: it gets one bind's area or the other's, never a mix.
TEST_F(WindowBinding, WorkerReadsTheRecordedAreaWhole) {
    constexpr platform::WindowId kSmall = 90;
    harness.desktop.AddWindow(kSmall, {0, 0, 300, 200}, 280, 170);
    std::atomic<bool> binding{true};
    std::atomic<int> mixed{0};
    std::thread reader([&] {
        while (binding) {
            const ClientArea area = harness.dialog.RecordedClientArea();
            const bool whole = (area.width == 0 && area.height == 0) ||
                               (area.width == 630 && area.height == 450) ||
                               (area.width == 280 && area.height == 170);
            if (!whole) ++mixed;
        }
    });
    for (int bind = 0; bind < 6; ++bind) {
        const bool small = bind % 2 == 1;
        harness.engine->SetWindowAtPointer(small ? kSmall : kTopLevel);
        harness.desktop.SetCursorPos(small ? platform::ScreenPoint{20, 20} : kOnTopLevel);
        harness.Click(ids::kBindButton);
    }
    binding = false;
    reader.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(harness.dialog.RecordedClientArea().width, 280);
}

TEST_F(WindowBinding, UnbindKeepsTheRecordedArea) {
    harness.Click(ids::kBindButton);
    harness.Click(ids::kUnbindButton);
    EXPECT_EQ(harness.dialog.BoundWindow(), 77);
    EXPECT_EQ(harness.dialog.RecordedClientArea().height, 450);
}

}  // namespace
