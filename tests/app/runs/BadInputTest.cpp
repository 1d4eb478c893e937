// Whatever is typed or pasted into the edits: a slot searches the part of
// its rectangle that lies on the screen, or misses; the click run clicks at
// the pace its interval gives and Stop and closing still end it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "runs/ScanLogLines.h"
#include "support/DelayCounter.h"
#include "tests/app/runs/NoiseScreen.h"
#include "tests/app/runs/RealEngineDialog.h"
#include "tests/app/runs/RunTestSupport.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/FakeScreenBackend.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/CaseName.h"

namespace {

using pxengine::Image;
using pxengine::ScreenArea;
using Strings = std::vector<std::string>;

const std::string kMegabyteOfNines(std::size_t{1} << 20, '9');
const std::string kMegabyteOfText(std::size_t{1} << 20, 'x');

// A capture and a hit are separate expectations: an area can be searched and still miss, as when
// its left edge at 75 cuts a picture that begins at 70.
struct RectCase {
    std::string name;
    Strings edits;  // x1, y1, x2, y2 as typed
    // The screen area the search captured, none when nothing of the
    // rectangle can hold the picture.
    std::optional<ScreenArea> captured;
    bool hit;
};

void PrintTo(const RectCase& c, std::ostream* out) {
    *out << c.name;
}

const ScreenArea kWholeScreen{0, 0, 200, 150};

class RectangleEdits : public testing::TestWithParam<RectCase> {
protected:
    RectangleEdits() {
        std::filesystem::create_directory(m_root.Path() / "pictures2");
        m_root.Write("pictures2/图1.bmp", pxtest::WriteBmp(NoisePicture(), {}));
        harness.desktop.SetExecutablePath((m_root.Path() / "pixhound").string());
        harness.Click(ids::kTask2Check);
        harness.window.SetCheck(kSlots[0].imageCheck, 1);
        harness.window.SetCheck(kSlots[0].regionSwitch, 1);
        harness.window.SetCheck(ids::kDebugCheck, 1);
    }

    // Members are destroyed in reverse order, so the picture folder and the pace outlive the
    // dialog that uses them. The harness is a reference into m_dialog and has to be declared after
    // it.
    pxtest::TempFolder m_root;
    support::ScopedDelaySpeedUp m_speedUp{10};
    RealEngineDialog m_dialog{NoiseScreen()};
    DialogHarness& harness = m_dialog.harness;
};

// Types the four corners, runs one pass and judges it from three sides: the area the fake screen
// was asked for, the run log, and the clicks and pointer moves.
TEST_P(RectangleEdits, SearchTheClippedAreaOrMiss) {
    const RectCase& c = GetParam();
    for (std::size_t i = 0; i < c.edits.size(); ++i) {
        harness.window.Type(kSlots[0].regionEdits[i], c.edits[i]);
    }
    RunOneScanPass(harness);

    // Holds one area or none, so the size check demands exactly one capture for a rectangle that
    // can hold the picture and none for any other. It is an ASSERT because captures[0] is read
    // next.
    std::vector<ScreenArea> expected;
    if (c.captured) expected.push_back(*c.captured);
    ASSERT_EQ(m_dialog.screen->captures.size(), expected.size());
    if (c.captured) {
        const ScreenArea& area = m_dialog.screen->captures[0];
        EXPECT_EQ((Strings{std::to_string(area.x), std::to_string(area.y),
                           std::to_string(area.width), std::to_string(area.height)}),
                  (Strings{std::to_string(c.captured->x), std::to_string(c.captured->y),
                           std::to_string(c.captured->width), std::to_string(c.captured->height)}));
    }
    const Strings run = FileMessages(harness.RunLogFile());
    // A miss has to leave no trace for the user: no click, no pointer movement and no line in the
    // run log, whether or not an area was captured.
    if (!c.hit) {
        EXPECT_EQ(m_dialog.screen->clicks, 0);
        EXPECT_TRUE(m_dialog.screen->moves.empty());
        EXPECT_EQ(run.size(), 0u);
        return;
    }
    // The log names the picture's top left corner, while the click may land on any of its 12 x 9
    // pixels: x from 70 to 81, y from 55 to 63.
    EXPECT_EQ(run, Strings{HitLine("图1.bmp", 70, 55)});
    EXPECT_EQ(m_dialog.screen->clicks, 1);
    ASSERT_EQ(m_dialog.screen->clickPoints.size(), 1u);
    const pxtest::ScreenPoint click = m_dialog.screen->clickPoints[0];
    EXPECT_TRUE(click.x >= 70 && click.x < 82 && click.y >= 55 && click.y < 64)
        << click.x << ", " << click.y;
    EXPECT_EQ(m_dialog.screen->pointer, (pxtest::ScreenPoint{0, 0})) << "the pointer handed back";
}

// The second corner is exclusive: "  +60", "\t50", " 90 ", "70px" read as 60, 50, 90, 70 and give
// an area 90 - 60 = 30 wide and 70 - 50 = 20 high, which still holds the picture. Clipping comes
// before the search, so 75 to 500 becomes 75 to 200, 125 wide. Text with no leading number reads
// 0, harmless in the first corner but leaving an empty rectangle when all four edits read so.
// Swapped corners are not put in order; they miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleEdits,
    testing::Values(
        RectCase{"WholeScreen", {"0", "0", "200", "150"}, kWholeScreen, true},
        RectCase{
            "NegativeCornersClipped", {"-50", "-2147483648", "200", "150"}, kWholeScreen, true},
        RectCase{"HugeCornersSaturateAndClip",
                 {"-99999999999999999999", "0", "99999999999999999999", "2147483647"},
                 kWholeScreen,
                 true},
        RectCase{"MegabyteOfDigitsPasted", {"0", "0", kMegabyteOfNines, "150"}, kWholeScreen, true},
        RectCase{"MegabyteOfTextAfterTheNumber",
                 {"0", "0", "200" + kMegabyteOfText, "150"},
                 kWholeScreen,
                 true},
        RectCase{"MegabyteOfTextAlone", {kMegabyteOfText, "0", "200", "150"}, kWholeScreen, true},
        RectCase{"NonDigitsReadZero", {"abc", "", "200", "150"}, kWholeScreen, true},
        RectCase{"SignsBlanksAndUnits",
                 {"  +60", "\t50", " 90 ", "70px"},
                 ScreenArea{60, 50, 30, 20},
                 true},
        RectCase{"CornersSwapped", {"200", "150", "0", "0"}, std::nullopt, false},
        RectCase{"LeftBeyondRight", {"80", "0", "70", "150"}, std::nullopt, false},
        RectCase{"WhollyOffTheScreen", {"-500", "-500", "-1", "-1"}, std::nullopt, false},
        RectCase{"FullWidthDigitsReadZero",
                 {"\xEF\xBC\x90", "\xEF\xBC\x90", "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x90",
                  "\xEF\xBC\x91\xEF\xBC\x95\xEF\xBC\x90"},
                 std::nullopt,
                 false},
        RectCase{"ClippedAreaCutsThePicture",
                 {"75", "0", "500", "150"},
                 ScreenArea{75, 0, 125, 150},
                 false},
        RectCase{"OnlyASign", {"-", "+", "200", "150"}, kWholeScreen, true}),
    pxtest::CaseName());

// Waits in counter time pass ten times faster, so a step's 100 ms takes about 10 ms of real time.
constexpr int kSpeedUp = 10;

struct IntervalCase {
    std::string name;
    std::string text;
};

void PrintTo(const IntervalCase& c, std::ostream* out) {
    *out << c.name;
}

// Types the click point and the interval before any run starts, so the interval's text is all that
// differs between cases. Engine calls are counted in the journal, and no window is bound.
class IntervalEdit : public testing::TestWithParam<IntervalCase> {
protected:
    IntervalEdit() {
        harness.window.Type(ids::kClickXEdit, "5");
        harness.window.Type(ids::kClickYEdit, "6");
        harness.window.Type(ids::kIntervalEdit, GetParam().text);
    }
    std::size_t Clicks() { return harness.journal->CallsOf(DispatchId::ClickLeft).size(); }
    std::size_t Moves() { return harness.journal->CallsOf(DispatchId::MovePointerTo).size(); }

    // Declared before the harness, so the faster pace is still in force while the harness is torn
    // down.
    support::ScopedDelaySpeedUp m_speedUp{kSpeedUp};
    DialogHarness harness;
};

// 0, negative or no number: no wait after the click, so a click about every
// 100 ms; Stop lets the step under way end and no other.
class ShortInterval : public IntervalEdit {};

// Three clicks show that the run goes on from step to step without an interval. The 20 seconds are
// a real-time limit for a run that hangs, not a measure of the pace.
TEST_P(ShortInterval, ClicksStepAfterStepAndStopEndsTheRunAfterTheStepUnderWay) {
    harness.Click(ids::kAutoClickButton);
    ASSERT_TRUE(harness.journal->WaitFor(DispatchId::ClickLeft, 3, std::chrono::seconds(20)));
    harness.Click(ids::kStopButton);
    // The step under way may not have moved yet; no other may begin.
    const std::size_t movesAtStop = Moves();
    // The counts are compared only once the worker has ended; before that, a step may have moved
    // the pointer and still be waiting to click.
    ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    EXPECT_LE(Moves(), movesAtStop + 1) << "a step began after Stop";
    EXPECT_EQ(Clicks(), Moves()) << "every step that began clicked once";
    const auto moves = harness.journal->CallsOf(DispatchId::MovePointerTo);
    for (const auto& move : moves) EXPECT_EQ(move.args, (Strings{"5", "6"}));
}

// Each text reads as zero or less. The long negative numbers have to stay negative: if they
// wrapped round to a positive value, the run would wait after its first click and the third would
// not come in time.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShortInterval,
    testing::Values(IntervalCase{"Zero", "0"}, IntervalCase{"MinusOne", "-1"},
                    IntervalCase{"Lowest", "-2147483648"},
                    IntervalCase{"BelowTheLowest", "-99999999999999999999"},
                    IntervalCase{"NoNumber", "abc"},
                    IntervalCase{"FullWidthDigits", "\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90"},
                    IntervalCase{"MegabyteOfDigitsNegative", "-" + kMegabyteOfNines},
                    IntervalCase{"MegabyteOfText", kMegabyteOfText}),
    pxtest::CaseName());

// An interval of hours or days (any larger number saturates at 2147483647
// ms): one click, then the wait. Stop ends the wait and the run with no
// further click; closing the window gives the wait up too, and the closing
// ends at once with the worker.
class LongInterval : public IntervalEdit {};

// Even the shortest interval here, 86400000 ms, lasts 8640 real seconds at the tenfold pace, well
// over two hours. A worker that ends within this test has therefore had its wait cut short.
TEST_P(LongInterval, OneClickThenStopOrClosingEndsTheWaitAndAllowsNoOther) {
    harness.Click(ids::kAutoClickButton);
    ASSERT_TRUE(harness.journal->WaitFor(DispatchId::ClickLeft, 1, std::chrono::seconds(20)));
    harness.Click(ids::kStopButton);
    EXPECT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }))
        << "the interval's wait went on after Stop";
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(Moves(), 1u);

    // The same dialog has to start a new run after a stopped one. The journal keeps the first
    // run's click, so the second click in all is this run's first.
    harness.Click(ids::kAutoClickButton);
    ASSERT_TRUE(harness.journal->WaitFor(DispatchId::ClickLeft, 2, std::chrono::seconds(20)));
    // The window is closing before OnEndDialog is called, while the worker sits in its long wait.
    // The worker count is then read without Eventually, because the worker must be gone by the
    // time OnEndDialog returns.
    harness.window.BeginClosing();
    harness.dialog.OnEndDialog();
    EXPECT_EQ(harness.dialog.RunningWorkers(), 0u);
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(Moves(), 2u);
}

// The first three texts give the largest interval, 2147483647 ms, two of them by saturating. One
// that overflowed to a negative number would mean no wait and let further clicks through.
INSTANTIATE_TEST_SUITE_P(Texts, LongInterval,
                         testing::Values(IntervalCase{"Highest", "2147483647"},
                                         IntervalCase{"BeyondTheHighest", "99999999999999999999"},
                                         IntervalCase{"MegabyteOfDigits", kMegabyteOfNines},
                                         IntervalCase{"OneDay", "86400000"}),
                         pxtest::CaseName());

}  // namespace
