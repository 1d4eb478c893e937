/*
 * Exercises the scan over a fake engine that records its calls in a journal. Some tests run a pass
 * or a worker on their own thread, which makes the order of calls exact; others click start and
 * stop and poll for what the worker threads do. Results are read from the journal, the two log
 * files, the log box and the status line. A test that starts workers stops them and waits until
 * none is left before it compares logs, since a live worker could still add calls and lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/RunWorkers.h"
#include "app/SlotTable.h"
#include "runs/RunFlag.h"
#include "runs/ScanLogLines.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"
#include "tests/app/runs/RunTestSupport.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/LogLines.h"

namespace {

using Strings = std::vector<std::string>;
// Used both to speed the delays up and to turn measured gaps back into counter time, so the two
// cannot drift apart.
constexpr int kSpeedUp = 10;

class ScanRun : public testing::Test {
protected:
    // Slots are numbered from 1 as in the picture names, the table from 0: Tick(10) ticks
    // kSlots[9].
    void Tick(int slot) { harness.window.SetCheck(kSlots[slot - 1].imageCheck, 1); }
    std::vector<FakeEngine::Call> Calls() { return harness.journal->Calls(); }

    // Declared before the harness, so the speed-up is in force before the dialog exists and until
    // it is gone.
    support::ScopedDelaySpeedUp m_speedUp{kSpeedUp};
    DialogHarness harness;
};

TEST_F(ScanRun, SearchesTickedSlotsInOrderWithFixedArguments) {
    // Ticked out of order, so the order of the searches below can only come from the slot table.
    for (const int slot : {10, 3, 1}) Tick(slot);
    SlotSimilarities similarities;
    harness.dialog.ScanPass(similarities);  // flag clear: returns at once
    EXPECT_TRUE(SearchedPictures(Calls()).empty());

    RunOneScanPass(harness);
    const auto searches = harness.journal->CallsOf(DispatchId::FindImageInRect);
    ASSERT_EQ(SearchedPictures(searches), (Strings{"图1.bmp", "图3.bmp", "图10.bmp"}));
    // The driver turns the delta text into a delta and lets only direction 0
    // through: a search reaches the engine only when the scan passed a
    // well-formed delta and direction 0, and the engine sees what it meant.
    for (const auto& search : searches) {
        // After the rectangle and the picture's name, arguments 5 and 6 are the delta and the
        // similarity; 0.7 is the kScanSimilarity that `RunOneScanPass` fills in.
        EXPECT_EQ(Strings(search.args.begin() + 5, search.args.end()), (Strings{"000000", "0.7"}));
    }
}

TEST_F(ScanRun, RectangleFromEditsOrFromTheRecordedClientArea) {
    Tick(2);
    Tick(4);
    harness.window.SetCheck(kSlots[1].regionSwitch, 1);
    // An edit counts up to its first character that cannot belong to a number: "abc" and "" give
    // 0, "12ab" gives 12, and " -7" skips the space and keeps its sign. The odd rectangle (0, 0,
    // 12, -7) reaches the engine as it is.
    harness.window.Type(kSlots[1].regionEdits[0], "abc");
    harness.window.Type(kSlots[1].regionEdits[1], "");
    harness.window.Type(kSlots[1].regionEdits[2], "12ab");
    harness.window.Type(kSlots[1].regionEdits[3], " -7");
    RunOneScanPass(harness);
    auto searches = harness.journal->CallsOf(DispatchId::FindImageInRect);
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(Strings(searches[0].args.begin(), searches[0].args.begin() + 4),
              (Strings{"0", "0", "12", "-7"}));
    // Before any bind, the whole client area is (0, 0, 0, 0).
    EXPECT_EQ(Strings(searches[1].args.begin(), searches[1].args.begin() + 4),
              (Strings{"0", "0", "0", "0"}));
}

// The window begins to close just before one of the slot's reads: the
// switch, or an edit, then answers off or empty, so the slot must be
// neither searched (in the whole window, or at 0) nor clicked.
class ScanRunClosing : public ScanRun, public testing::WithParamInterface<int> {};

TEST_P(ScanRunClosing, SlotReadFromAClosingWindowIsNeitherSearchedNorClicked) {
    Tick(1);
    harness.window.SetCheck(kSlots[0].regionSwitch, 1);
    for (const int edit : kSlots[0].regionEdits) harness.window.Type(edit, "10");
    // With a hit in store, a search made by mistake would lead to a click too.
    harness.engine->SetHit("图1.bmp", 30, 40);
    const int closingAt = GetParam();
    // Closing clears the flag too, so the pass is the last either way.
    harness.window.SetReadHook([&](int id) {
        if (id != closingAt) return;
        harness.window.BeginClosing();
        g_runFlag = false;
    });
    // Only the growth of the journal counts, so calls made while the dialog was set up do not
    // matter.
    const std::size_t before = Calls().size();
    g_runFlag = true;
    // Not filled, unlike in `RunOneScanPass`: the slot does not pass for checked already, so a
    // check of its picture would show up as an engine call as well.
    SlotSimilarities similarities;
    harness.dialog.ScanPass(similarities);
    EXPECT_EQ(Calls().size(), before) << "the pass called the engine";
}

// The switch, the first edit and the last one cover both kinds of read, a checkbox and a text, and
// both ends of the rectangle.
INSTANTIATE_TEST_SUITE_P(Reads, ScanRunClosing,
                         testing::Values(kSlots[0].regionSwitch, kSlots[0].regionEdits[0],
                                         kSlots[0].regionEdits[3]));

TEST_F(ScanRun, SwitchOffSearchesTheBoundClientArea) {
    // The window measures 640 x 480 (740 - 100 by 530 - 50) but its client area 630 x 450, so the
    // expected rectangle tells which of the two was recorded. The cursor at (150, 100) lies inside
    // the window when the bind button is clicked.
    harness.desktop.AddWindow(77, {100, 50, 740, 530}, 630, 450);
    harness.desktop.SetCursorPos(platform::ScreenPoint{150, 100});
    harness.Click(ids::kBindButton);
    Tick(1);
    RunOneScanPass(harness);
    const auto searches = harness.journal->CallsOf(DispatchId::FindImageInRect);
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(Strings(searches[0].args.begin(), searches[0].args.begin() + 4),
              (Strings{"0", "0", "630", "450"}));
}

TEST_F(ScanRun, HitWithDebugTickedLogsThenMovesAndClicks) {
    // The score is given as a fraction: 93 of 100 is logged as 0.93.
    harness.engine->SetHit("图3.bmp", 120, 45, pxengine::HitScore{93, 100});
    Tick(3);
    harness.window.SetCheck(ids::kDebugCheck, 1);
    RunOneScanPass(harness);

    const auto calls = Calls();
    // Whatever was recorded before the search is skipped; the distance of 5 below is the search
    // and four calls after it, so an extra call at the end fails the test too.
    const auto search = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.id == DispatchId::FindImageInRect;
    });
    ASSERT_NE(search, calls.end());
    // The pointer's place is read, the pointer moved into the hit, the
    // click made there, and after the dwell the pointer is handed back.
    ASSERT_EQ(calls.end() - search, 5);
    EXPECT_EQ(search[1].id, fakeop::kPointer);
    EXPECT_EQ(search[2].id, DispatchId::MovePointerIntoBox);
    EXPECT_EQ(search[2].args, (Strings{"120", "45", "25", "25"}));
    EXPECT_EQ(search[3].id, DispatchId::ClickLeft);
    EXPECT_EQ(search[3].args, (Strings{"120", "45"}));
    EXPECT_EQ(search[4].id, fakeop::kMovePointerOnScreen);
    EXPECT_EQ(FileMessages(harness.DebugLogFile()),
              (Strings{std::string(logtext::kPictureFound) + "图3.bmp", HitLine("图3.bmp", 120, 45),
                       std::string(logtext::kScoreLabel) + "0.93"}));
    // The run log and the box get the hit line alone; the line before it and the score go to the
    // debug log only.
    EXPECT_EQ(FileMessages(harness.RunLogFile()), Strings{HitLine("图3.bmp", 120, 45)});
    EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text),
              Strings{HitLine("图3.bmp", 120, 45)});
}

TEST_F(ScanRun, HitWithDebugClearClicksWithoutLogging) {
    // A negative x is a hit like any other: the coordinates alone must not be taken for a miss.
    harness.engine->SetHit("图10.bmp", -5, 7);
    Tick(10);
    RunOneScanPass(harness);
    const auto moves = harness.journal->CallsOf(DispatchId::MovePointerIntoBox);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].args, (Strings{"-5", "7", "25", "25"}));
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::ClickLeft).size(), 1u);
    EXPECT_EQ(harness.RunLogFile(), "");
    EXPECT_EQ(harness.DebugLogFile(), "");
}

// A picture smaller than the click square is clicked on one of its own
// pixels; after a dwell the pointer goes back where it was before the scan
// moved it, and the slot still takes its 100 ms.
TEST_F(ScanRun, SmallPictureIsClickedInsideAndThePointerHandedBackAfterADwell) {
    harness.engine->SetHit("图2.bmp", 300, 200, pxengine::HitScore{1, 1}, 16, 13);
    // The hand-back below goes to the first of these two points, (900, 700).
    harness.engine->SetPointer({{900, 700}, {600, 500}});
    Tick(2);
    // Slot 3 has no hit; its search only marks the time at which slot 2 was done.
    Tick(3);
    RunOneScanPass(harness);
    const auto moves = harness.journal->CallsOf(DispatchId::MovePointerIntoBox);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].args, (Strings{"300", "200", "16", "13"}));
    const auto clicks = harness.journal->CallsOf(DispatchId::ClickLeft);
    const auto back = harness.journal->CallsOf(fakeop::kMovePointerOnScreen);
    ASSERT_EQ(clicks.size(), 1u);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].args, (Strings{"900", "700"}));
    // In counter time: at the speed-up of 10, 45 ms are 4.5 ms on the clock.
    EXPECT_GE(CounterMsBetween(clicks[0], back[0], kSpeedUp), 45.0);
    const auto searches = harness.journal->CallsOf(DispatchId::FindImageInRect);
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_GE(CounterMsBetween(searches[0], searches[1], kSpeedUp), 100.0);
}

// Where another window covers the bound one at the hit the engine refuses
// the move: no click, no hand-back, and the logs say so once until that
// picture is clicked again.
TEST_F(ScanRun, ACoveredHitIsToldOnceUntilItIsClickedAgain) {
    harness.engine->SetHit("图1.bmp", 30, 40);
    harness.engine->SetClickFailure(pxengine::EngineFailure::Covered);
    Tick(1);
    harness.window.SetCheck(kSlots[0].regionSwitch, 1);
    const std::string covered =
        "图1.bmp" + std::string(logtext::kProblemSeparator) + std::string(logtext::kHitCovered);
    // What was told is remembered from one pass to the next, so three covered passes leave a
    // single line.
    for (int pass = 0; pass < 3; ++pass) RunOneScanPass(harness);
    EXPECT_TRUE(harness.journal->CallsOf(DispatchId::ClickLeft).empty());
    EXPECT_TRUE(harness.journal->CallsOf(fakeop::kMovePointerOnScreen).empty());
    // Debug is not ticked here: a problem, unlike a hit, is written to both logs all the same.
    EXPECT_EQ(FileMessages(harness.RunLogFile()), Strings{covered});
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), Strings{covered});

    // One pass that clicks makes the dialog forget that the problem was told; the covered pass
    // after it then writes the second line.
    harness.engine->SetClickFailure(std::nullopt);
    RunOneScanPass(harness);
    harness.engine->SetClickFailure(pxengine::EngineFailure::Covered);
    RunOneScanPass(harness);
    // This one click belongs to the pass in between, when the engine did not refuse.
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::ClickLeft).size(), 1u);
    EXPECT_EQ(FileMessages(harness.RunLogFile()), (Strings{covered, covered}));
}

TEST_F(ScanRun, MissOnlyWaits) {
    Tick(1);
    Tick(2);
    // Debug is ticked so that the empty log below means something: a hit would have been written,
    // a miss is not.
    harness.window.SetCheck(ids::kDebugCheck, 1);
    RunOneScanPass(harness);
    const auto calls = Calls();
    const Strings pictures = SearchedPictures(calls);
    ASSERT_EQ(pictures, (Strings{"图1.bmp", "图2.bmp"}));
    EXPECT_TRUE(harness.journal->CallsOf(DispatchId::ClickLeft).empty());
    EXPECT_EQ(harness.DebugLogFile(), "");
    const auto searches = harness.journal->CallsOf(DispatchId::FindImageInRect);
    // A slot that misses takes its 100 ms like one that hits.
    EXPECT_GE(CounterMsBetween(searches[0], searches[1], kSpeedUp), 100.0);
}

TEST_F(ScanRun, StopDuringSlotThreeFinishesThePass) {
    for (const int slot : {1, 3, 5, 10}) Tick(slot);
    harness.engine->SetSearchHook([this] {
        // The search is in the journal before the hook runs, so the last entry is the one being
        // made now.
        if (SearchedPictures(harness.journal->Calls()).back() == "图3.bmp") {
            harness.dialog.OnBnClickedStop();
        }
    });
    // Called directly, the worker runs on this thread and comes back only when its run is over, so
    // the stop has to come from the hook.
    EXPECT_EQ(ScanWorker(&harness.dialog, BeginRun()), 1);
    // Slots 5 and 10 are still searched after the stop: whether the run goes on is decided between
    // passes, not between slots.
    EXPECT_EQ(SearchedPictures(Calls()), (Strings{"图1.bmp", "图3.bmp", "图5.bmp", "图10.bmp"}));
    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, statustext::kStopped);
}

TEST_F(ScanRun, SlotTickedMidPassCountsInThatPass) {
    Tick(1);
    // The tick falls within slot 1's search. Slot 5 is found ticked because a checkbox is read
    // when its slot's turn comes, not at the start of the pass.
    harness.engine->SetSearchHook([this] { harness.window.SetCheck(kSlots[4].imageCheck, 1); });
    RunOneScanPass(harness);
    EXPECT_EQ(SearchedPictures(Calls()), (Strings{"图1.bmp", "图5.bmp"}));
}

TEST_F(ScanRun, StartAndStopBeforeTheWorkerBeginsWritesTheHeaderOnly) {
    Tick(1);
    harness.window.SetCheck(kSlots[0].regionSwitch, 1);
    const RunGeneration run = BeginRun();
    // The run is over before its worker sees it. The worker still writes its header, then finds
    // its generation ended and makes no pass.
    EndRuns();
    EXPECT_EQ(ScanWorker(&harness.dialog, run), 1);
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), Strings{logtext::kScanWorkerStarted});
    EXPECT_TRUE(SearchedPictures(Calls()).empty());
}

TEST_F(ScanRun, StartTwiceRunsTwoWorkersThatOneStopEnds) {
    Tick(1);
    // With a region of its own the slot can search without a bound window, which keeps the line
    // about no window being bound out of the logs compared below.
    harness.window.SetCheck(kSlots[0].regionSwitch, 1);
    harness.window.SetCheck(ids::kDebugCheck, 1);
    harness.Click(ids::kStartButton);
    harness.Click(ids::kStartButton);
    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, statustext::kScanning);
    // Two different thread ids among the searches show that both workers scan; a mere count of
    // searches could come from one.
    ASSERT_TRUE(Eventually([&] {
        std::set<std::thread::id> threads;
        for (const auto& call : harness.journal->CallsOf(DispatchId::FindImageInRect))
            threads.insert(call.thread);
        return threads.size() == 2;
    }));

    harness.Click(ids::kStopButton);
    EXPECT_EQ(harness.window.State(ids::kStatusLine).text, statustext::kStopped);
    EXPECT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              (Strings{logtext::kScanStarted, logtext::kScanStarted}));
    // Each worker empties the debug log as it begins, so one header is left of two, while the run
    // log above keeps a line for each start.
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), Strings{logtext::kScanWorkerStarted});
}

// Stop, then Start while the stopped worker is still in its search: that
// worker finishes its pass and ends; only the new one goes on.
TEST_F(ScanRun, StopThenStartBeforeTheOldWorkerLooksEndsItAfterItsPass) {
    Tick(1);
    std::atomic<bool> holdSearch{true};
    std::atomic<bool> inSearch{false};
    // Holds every search, and with it the first worker, until `holdSearch` is cleared.
    harness.engine->SetSearchHook([&] {
        inSearch = true;
        while (holdSearch) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    harness.Click(ids::kStartButton);
    // Without this wait the stop could come before the first worker's search, and the second
    // thread id awaited below might never appear.
    ASSERT_TRUE(Eventually([&] { return inSearch.load(); }));
    harness.Click(ids::kStopButton);
    harness.Click(ids::kStartButton);
    // Let go only after the second start, so the old worker comes out of its search while a newer
    // run is on and must tell that this run is not its own.
    holdSearch = false;

    ASSERT_TRUE(Eventually([&] {
        std::set<std::thread::id> threads;
        for (const auto& call : harness.journal->CallsOf(DispatchId::FindImageInRect))
            threads.insert(call.thread);
        return threads.size() == 2;
    }));
    EXPECT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 1; }));
    const auto searches = harness.journal->CallsOf(DispatchId::FindImageInRect);
    // The first search in the journal is the old worker's, as the second start came after it. One
    // ticked slot makes one search a pass, so a count of 1 means one pass.
    EXPECT_EQ(std::ranges::count(searches, searches.front().thread, &FakeEngine::Call::thread), 1)
        << "the stopped worker searched past its pass";
    harness.Click(ids::kStopButton);
    EXPECT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
}

// Each Start checks the ticked pictures when its worker begins, after the
// debug log is emptied, and searches all the same.
TEST_F(ScanRun, EveryStartNamesProblemPicturesAndTheRunGoesOn) {
    Tick(1);
    harness.window.SetCheck(kSlots[0].regionSwitch, 1);
    harness.engine->SetInspection("图1.bmp", pxengine::EngineFailure::PictureMissing);
    const std::string problem =
        "图1.bmp" + std::string(logtext::kProblemSeparator) + std::string(logtext::kPictureMissing);
    for (std::size_t start = 1; start <= 2; ++start) {
        harness.Click(ids::kStartButton);
        ASSERT_TRUE(
            harness.journal->WaitFor(DispatchId::FindImageInRect, start, std::chrono::seconds(20)));
        harness.Click(ids::kStopButton);
        ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    }
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              (Strings{logtext::kScanStarted, problem, logtext::kScanStarted, problem}));
    // The debug log was emptied at the second start and holds that run alone, whereas the run log
    // has the lines of both.
    EXPECT_EQ(FileMessages(harness.DebugLogFile()),
              (Strings{logtext::kScanWorkerStarted, problem}));
}

// A slot is checked once a run: at Start when ticked then, else at its first
// visit; its searches ask for its note's similarity.
TEST_F(ScanRun, EachSlotIsCheckedOnceARunAndSearchedWithItsNotesSimilarity) {
    for (const Slot& slot : {kSlots[0], kSlots[1]}) {
        harness.window.SetCheck(slot.regionSwitch, 1);
    }
    Tick(1);
    // A usable note sets the similarity of its picture's searches, here 0.96; the stale one of 图2
    // leaves them at 0.7.
    harness.engine->SetNote("图1.bmp", {pxengine::NoteStatus::Usable, 0.96, ""});
    harness.engine->SetNote("图2.bmp", {pxengine::NoteStatus::Stale, 0.7, "of another"});
    harness.engine->SetPlaces("图2.bmp", {4});
    harness.Click(ids::kStartButton);
    ASSERT_TRUE(harness.journal->WaitFor(DispatchId::FindImageInRect, 1, std::chrono::seconds(20)));
    // Ticked only once a search was seen, thus after the check at the start: slot 2 is first
    // checked when the running scan visits it.
    Tick(2);
    const auto searchesOf2 = [&] {
        const auto searches = harness.journal->CallsOf(DispatchId::FindImageInRect);
        return std::ranges::count(SearchedPictures(searches), std::string("图2.bmp"));
    };
    // Three searches of 图2 give a check that was repeated on each visit the chance to show as
    // extra lines.
    ASSERT_TRUE(Eventually([&] { return searchesOf2() >= 3; }));
    harness.Click(ids::kStopButton);
    ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));

    for (const auto& search : harness.journal->CallsOf(DispatchId::FindImageInRect)) {
        EXPECT_EQ(search.args.back(), search.args[4] == "图1.bmp" ? "0.96" : "0.7")
            << search.args[4];
    }
    // 图1 adds no line, since its note is usable. 图2 has its note's problem and its four places
    // told once each, the note first.
    EXPECT_EQ(
        FileMessages(harness.RunLogFile()),
        (Strings{logtext::kScanStarted,
                 *NoteProblemLine("图2.bmp", {pxengine::NoteStatus::Stale, 0.7, "of another"}),
                 *LookAlikesLine("图2.bmp", pxengine::PlaceCount{4})}));
}

TEST_F(ScanRun, NoSlotTickedSpinsWithoutSearching) {
    harness.Click(ids::kStartButton);
    ASSERT_TRUE(Eventually([&] { return !harness.DebugLogFile().empty(); }));
    // At the speed-up of 10 this is 200 ms of counter time, enough for passes that search nothing
    // to go by.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    harness.Click(ids::kStopButton);
    EXPECT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    EXPECT_TRUE(SearchedPictures(Calls()).empty());
    // With no slot ticked, the logs do not even mention that no window is bound.
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), Strings{logtext::kScanWorkerStarted});
}

TEST_F(ScanRun, EngineFaultOrReleaseCountsAsMiss) {
    Tick(1);
    harness.engine->SetHit("图1.bmp", 1, 1);
    // The fault wins over the hit set above, so no click may follow.
    harness.engine->SetFailing(true);
    RunOneScanPass(harness);
    EXPECT_TRUE(harness.journal->CallsOf(DispatchId::ClickLeft).empty());

    harness.Click(ids::kUnbindButton);
    // Counted after the unbind, whose own calls may be in the journal; the run that follows must
    // add none.
    const std::size_t calls = Calls().size();
    harness.Click(ids::kStartButton);
    // No search will come that could be waited for, so the header in the debug log is the sign
    // that the worker has begun.
    ASSERT_TRUE(Eventually([&] { return !harness.DebugLogFile().empty(); }));
    harness.Click(ids::kStopButton);
    EXPECT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    EXPECT_EQ(Calls().size(), calls);
}

}  // namespace
