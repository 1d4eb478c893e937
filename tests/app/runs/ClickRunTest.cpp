/*
 * Checks the click run, which reads the point and the interval from the edits, moves the pointer,
 * clicks and waits, over and over. Cases about one step's order, waits and input call ClickStep on
 * the test's own thread, where the number of steps is exact. Cases about starting and stopping
 * press the buttons and let real workers run, so they wait for clicks to arrive and for the worker
 * count to reach zero before they compare totals. Both kinds read the outcome from the engine's
 * journal and the two log files.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/RunWorkers.h"
#include "runs/RunFlag.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"
#include "tests/app/runs/RunTestSupport.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/LogLines.h"

namespace {

using Strings = std::vector<std::string>;
// Has to be the pace the fixture sets, since CounterMsBetween uses it to turn real time back into
// counter time: 10 ms measured counts as 100.
constexpr int kSpeedUp = 10;

class ClickRun : public testing::Test {
protected:
    void SetEdits(const std::string& x, const std::string& y, const std::string& intervalMs) {
        harness.window.Type(ids::kClickXEdit, x);
        harness.window.Type(ids::kClickYEdit, y);
        harness.window.Type(ids::kIntervalEdit, intervalMs);
    }
    // Runs `steps` click steps on this thread, as the worker would while its
    // run goes on.
    void Steps(int steps) {
        // Raised here because no button has started a run; it is still raised when the steps are
        // done.
        g_runFlag = true;
        for (int i = 0; i < steps; ++i) harness.dialog.ClickStep();
    }
    std::vector<FakeEngine::Call> Calls() { return harness.journal->Calls(); }
    bool WaitForClicks(std::size_t count) {
        return harness.journal->WaitFor(DispatchId::ClickLeft, count, std::chrono::seconds(20));
    }

    support::ScopedDelaySpeedUp m_speedUp{kSpeedUp};
    DialogHarness harness;
};

// Two steps are needed because the interval shows only as the gap between the first click and the
// second move. Calls made before the steps are skipped through `before`. The gaps have lower
// bounds only, as a busy machine can stretch any wait.
TEST_F(ClickRun, MoveWaitClickThenInterval) {
    SetEdits("40", "25", "300");
    const std::size_t before = Calls().size();
    Steps(2);
    const auto calls = Calls();
    ASSERT_EQ(calls.size() - before, 4u);
    const auto* step = &calls[before];
    EXPECT_EQ(step[0].id, DispatchId::MovePointerTo);
    EXPECT_EQ(step[0].args, (Strings{"40", "25"}));
    EXPECT_EQ(step[1].id, DispatchId::ClickLeft);
    EXPECT_EQ(step[1].args, (Strings{"40", "25"})) << "the click carries its own point";
    EXPECT_EQ(step[2].id, DispatchId::MovePointerTo);
    EXPECT_GE(CounterMsBetween(step[0], step[1], kSpeedUp), 100.0);
    EXPECT_GE(CounterMsBetween(step[1], step[2], kSpeedUp), 300.0);
}

// While a window is bound the engine refuses a click outside its client
// area or where another window covers it: the logs say so once for as long
// as the refusals last, and again once a click has landed in between.
TEST_F(ClickRun, ARefusedClickIsToldOnceUntilAClickLands) {
    // The fake engine's failure setting decides the refusal, not the -250. Three refusals for one
    // reason give one line; a new reason gives a second line even with no click landed in between;
    // after the click that lands, the same reason is told again, which makes three.
    SetEdits("-250", "25", "0");
    harness.engine->SetClickFailure(pxengine::EngineFailure::OutsideWindow);
    Steps(3);
    EXPECT_EQ(FileMessages(harness.RunLogFile()), Strings{logtext::kClickPointOutside});
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), Strings{logtext::kClickPointOutside});
    harness.engine->SetClickFailure(pxengine::EngineFailure::Covered);
    Steps(2);
    harness.engine->SetClickFailure(std::nullopt);
    Steps(1);
    harness.engine->SetClickFailure(pxengine::EngineFailure::Covered);
    Steps(1);
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              (Strings{logtext::kClickPointOutside, logtext::kClickPointCovered,
                       logtext::kClickPointCovered}));
}

struct EditCase {
    std::string x, y, interval;
    Strings move;
    double minimumGapMs;  // between a click and the next move
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << "x \"" << c.x << "\", y \"" << c.y << "\", interval \"" << c.interval << '"';
}

class ClickRunEdits : public ClickRun, public testing::WithParamInterface<EditCase> {};

// Leading blanks are skipped and reading ends at the first character that is no digit, so "12ab"
// gives 12, " 7" gives 7 and "abc" gives 0. The gap runs from the first click to the second move.
TEST_P(ClickRunEdits, EditsReadAsDecimals) {
    const EditCase& edits = GetParam();
    SetEdits(edits.x, edits.y, edits.interval);
    Steps(2);
    const auto moves = harness.journal->CallsOf(DispatchId::MovePointerTo);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].args, edits.move);
    const auto clicks = harness.journal->CallsOf(DispatchId::ClickLeft);
    EXPECT_GE(CounterMsBetween(clicks[0], moves[1], kSpeedUp), edits.minimumGapMs);
}

INSTANTIATE_TEST_SUITE_P(Texts, ClickRunEdits,
                         testing::Values(EditCase{"", "", "", {"0", "0"}, 0.0},
                                         EditCase{"12ab", "-3", "-500", {"12", "-3"}, 0.0},
                                         EditCase{" 7", "abc", "200", {"7", "0"}, 200.0}));

// Taken as unsigned, this interval would be 2147483648 ms, days of waiting even at the tenfold
// pace; three steps within ten seconds rule that out.
TEST_F(ClickRun, NegativeIntervalDoesNotWait) {
    SetEdits("1", "1", "-2147483648");
    const auto started = std::chrono::steady_clock::now();
    Steps(3);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// Each step reads the edits afresh, so a point typed during a run needs no restart.
TEST_F(ClickRun, ChangeTakesEffectAtTheNextStep) {
    SetEdits("10", "10", "0");
    Steps(1);
    SetEdits("99", "98", "0");
    Steps(1);
    const auto moves = harness.journal->CallsOf(DispatchId::MovePointerTo);
    EXPECT_EQ(moves[0].args, (Strings{"10", "10"}));
    EXPECT_EQ(moves[1].args, (Strings{"99", "98"}));
}

TEST_F(ClickRun, AutoClickStartsAWorkerThatStopEnds) {
    SetEdits("5", "6", "0");
    harness.Click(ids::kAutoClickButton);
    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, statustext::kClicking);
    ASSERT_TRUE(WaitForClicks(2));
    harness.Click(ids::kStopButton);
    ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    EXPECT_EQ(FileMessages(harness.RunLogFile()), Strings{logtext::kClickStarted});
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), Strings{logtext::kClickWorkerStarted});
    // Nothing arrives once the worker has ended.
    const std::size_t calls = Calls().size();
    // 30 real milliseconds are 300 in counter time, enough for a worker still running with no
    // interval to make another call.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Calls().size(), calls);
}

// A second press starts another worker beside the first instead of replacing it. Two different
// thread ids among the clicks prove that both are at work, and one Stop has to end both.
TEST_F(ClickRun, TwoWorkersClickSideBySide) {
    SetEdits("5", "6", "0");
    harness.Click(ids::kAutoClickButton);
    harness.Click(ids::kAutoClickButton);
    ASSERT_TRUE(Eventually([&] {
        std::set<std::thread::id> threads;
        for (const auto& call : harness.journal->CallsOf(DispatchId::ClickLeft))
            threads.insert(call.thread);
        return threads.size() == 2;
    }));
    harness.Click(ids::kStopButton);
    EXPECT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
}

// The interval is 200 ms of real time, so Stop normally arrives while the worker waits. The worker
// must then end without beginning another step, not even its move.
TEST_F(ClickRun, StopDuringTheIntervalAllowsNoFurtherClick) {
    SetEdits("5", "6", "2000");
    harness.Click(ids::kAutoClickButton);
    ASSERT_TRUE(WaitForClicks(1));
    harness.Click(ids::kStopButton);
    ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::ClickLeft).size(), 1u);
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::MovePointerTo).size(), 1u);
}

// The window begins to close just before one of the step's three reads:
// that read and the later ones answer empty, so the step must not click
// (20, 0), (0, 0) or anywhere else.
class ClickRunClosing : public ClickRun, public testing::WithParamInterface<int> {};

// The hook runs on this thread within ClickStep and closes the window just before the chosen edit
// is read.
TEST_P(ClickRunClosing, StepReadFromAClosingWindowNeitherMovesNorClicks) {
    SetEdits("20", "20", "0");
    const int closingAt = GetParam();
    harness.window.SetReadHook([&](int id) {
        if (id == closingAt) harness.window.BeginClosing();
    });
    const std::size_t before = Calls().size();
    Steps(1);
    EXPECT_EQ(Calls().size(), before) << "the step called the engine";
}

// With the interval edit, both coordinates have already been read in full, and still nothing may
// move: the step has to finish its reads and notice the closing before it first calls the engine.
INSTANTIATE_TEST_SUITE_P(Reads, ClickRunClosing,
                         testing::Values(ids::kClickXEdit, ids::kClickYEdit, ids::kIntervalEdit));

// The run is ended before its worker is called, here directly on the test's thread. The worker
// still writes its opening line, then finds its run over and returns without a step.
TEST_F(ClickRun, WorkerOfARunStoppedBeforeItBeganWritesHeaderAndEnds) {
    const RunGeneration run = BeginRun();
    EndRuns();
    EXPECT_EQ(ClickWorker(&harness.dialog, run), 1);
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), Strings{logtext::kClickWorkerStarted});
    EXPECT_TRUE(harness.journal->CallsOf(DispatchId::ClickLeft).empty());
}

}  // namespace
