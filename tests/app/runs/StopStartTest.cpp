#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "runs/RunFlag.h"
#include "support/DelayCounter.h"
#include "tests/app/runs/RunTestSupport.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/ProcessWideReset.h"

namespace {

using Strings = std::vector<std::string>;

// Runs belong to the Start that began them: Stop ends those under way for
// good, and a later Start's runs are the only ones its flag lets go on.
TEST(RunGeneration, StopEndsTheRunsUnderWayAndALaterStartOnlyItsOwn) {
    const ProcessWideReset reset;
    const RunGeneration first = BeginRun();
    const RunGeneration beside = BeginRun();
    EXPECT_TRUE(RunGoesOn(first));
    EXPECT_TRUE(RunGoesOn(beside)) << "two Starts without a Stop run side by side";

    EndRuns();
    EXPECT_FALSE(g_runFlag);
    EXPECT_FALSE(RunGoesOn(first));

    const RunGeneration later = BeginRun();
    EXPECT_TRUE(g_runFlag);
    EXPECT_TRUE(RunGoesOn(later));
    EXPECT_FALSE(RunGoesOn(first)) << "a Start revived a stopped run";
    EXPECT_FALSE(RunGoesOn(beside));
    {
        const WorkerOfRun worker(first);
        EXPECT_FALSE(ThisRunGoesOn());
    }
    {
        const WorkerOfRun worker(later);
        EXPECT_TRUE(ThisRunGoesOn());
        g_runFlag = false;
        EXPECT_FALSE(ThisRunGoesOn()) << "closing's clear flag";
        g_runFlag = true;
    }
    // A thread that works for no run follows the flag alone.
    EXPECT_TRUE(ThisRunGoesOn());
    g_runFlag = false;
    EXPECT_FALSE(ThisRunGoesOn());
}

// 20 s of the delay counter pass in 0.2 s.
constexpr int kSpeedUp = 100;

class StopThenStart : public testing::Test {
protected:
    std::size_t Workers() { return harness.dialog.RunningWorkers(); }

    support::ScopedDelaySpeedUp m_speedUp{kSpeedUp};
    DialogHarness harness;
};

// 停止 after the first click, then 自动按键 again well within the 20 s
// interval: the stopped worker ends in its wait and never clicks again; the
// new run's clicks keep the 20 s rhythm, and one worker runs.
TEST_F(StopThenStart, WithinAClickIntervalOneWorkerClicksInTheIntervalsRhythm) {
    harness.window.Type(ids::kClickXEdit, "5");
    harness.window.Type(ids::kClickYEdit, "6");
    harness.window.Type(ids::kIntervalEdit, "20000");
    harness.Click(ids::kAutoClickButton);
    ASSERT_TRUE(harness.journal->WaitFor(DispatchId::ClickLeft, 1, std::chrono::seconds(20)));
    harness.Click(ids::kStopButton);
    harness.Click(ids::kAutoClickButton);
    ASSERT_TRUE(Eventually([&] { return Workers() == 1; })) << "the stopped worker went on";
    ASSERT_TRUE(harness.journal->WaitFor(DispatchId::ClickLeft, 4, std::chrono::seconds(20)));
    EXPECT_EQ(Workers(), 1u);

    // Once the stopped worker has ended, its thread's id may come again.
    const auto clicks = harness.journal->CallsOf(DispatchId::ClickLeft);
    for (std::size_t i = 2; i < clicks.size(); ++i) {
        EXPECT_EQ(clicks[i].thread, clicks[1].thread) << "click " << i << " came from another run";
        EXPECT_GE(CounterMsBetween(clicks[i - 1], clicks[i], kSpeedUp), 20000.0) << "click " << i;
    }
    harness.Click(ids::kStopButton);
    EXPECT_TRUE(Eventually([&] { return Workers() == 0; }));
}

// 停止 while the scan searches slot 3, then 识图开始 before that search
// ends: the stopped worker finishes its pass and ends; the new one scans on
// alone.
TEST_F(StopThenStart, WithinAScanPassTheStoppedWorkerFinishesThatPassAndEnds) {
    for (const int slot : {1, 3}) harness.window.SetCheck(kSlots[slot - 1].imageCheck, 1);
    std::atomic<bool> atSlotThree{false};
    std::atomic<bool> restarted{false};
    harness.engine->SetSearchHook([&] {
        if (SearchedPictures(harness.journal->Calls()).back() != "图3.bmp") return;
        if (atSlotThree.exchange(true)) return;
        while (!restarted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    harness.Click(ids::kStartButton);
    ASSERT_TRUE(Eventually([&] { return atSlotThree.load(); }));
    harness.Click(ids::kStopButton);
    harness.Click(ids::kStartButton);
    restarted = true;
    ASSERT_TRUE(Eventually([&] { return Workers() == 1; })) << "the stopped worker went on";

    const auto searches = harness.journal->CallsOf(DispatchId::FindImageInRect);
    const std::thread::id stopped = searches.front().thread;
    std::vector<FakeEngine::Call> ofStopped;
    for (const auto& search : searches) {
        if (search.thread == stopped) ofStopped.push_back(search);
    }
    EXPECT_EQ(SearchedPictures(ofStopped), (Strings{"图1.bmp", "图3.bmp"}));
    // The new run scans.
    const std::size_t searched = searches.size();
    EXPECT_TRUE(harness.journal->WaitFor(DispatchId::FindImageInRect, searched + 2,
                                         std::chrono::seconds(20)));
    harness.Click(ids::kStopButton);
    EXPECT_TRUE(Eventually([&] { return Workers() == 0; }));
}

}  // namespace
