/*
 * Checks the mailbox through which other threads have work run on the thread that owns it. Each
 * test makes the mailbox on its own thread, which becomes the owner, and starts plain threads that
 * call or post into it. Work runs when the owner serves events, so a test decides by serving or
 * holding back whether a caller gets its answer, waits, or is let go by Shut.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/fakes/ServeEventsUntil.h"
#include "ui/qt/UiThreadMailbox.h"

namespace {

using namespace std::chrono_literals;

TEST(UiThreadMailbox, CallsRunOnTheOwnerThreadAndReturnAfterTheWork) {
    ui::UiThreadMailbox mailbox;
    QThread* const owner = QThread::currentThread();
    constexpr int kCallers = 4;
    constexpr int kCallsEach = 50;
    std::atomic<int> finished{0};
    std::atomic<int> offThread{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&] {
            for (int i = 0; i < kCallsEach; ++i) {
                int answer = -1;
                const bool ran = mailbox.Call([&] {
                    if (QThread::currentThread() != owner) ++offThread;
                    answer = i;
                });
                // The caller reads what the owner thread wrote, with no lock
                // of its own: the mailbox's hand-over must order it.
                EXPECT_TRUE(ran);
                EXPECT_EQ(answer, i);
            }
            ++finished;
        });
    }
    // The owner must serve events before it joins: a caller still waiting in Call would otherwise
    // block the join for good.
    EXPECT_TRUE(ServeEventsUntil([&] { return finished == kCallers; }, 5000));
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(offThread, 0);
}

TEST(UiThreadMailbox, PostedWorkRunsInTheOrderPosted) {
    ui::UiThreadMailbox mailbox;
    std::vector<int> order;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) mailbox.Post([&order, i] { order.push_back(i); });
    });
    // Post does not wait for its work, so the poster can finish before the owner serves anything,
    // and all 100 items are pending at once.
    poster.join();
    ASSERT_TRUE(ServeEventsUntil([&] { return order.size() == 100; }, 5000));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST(UiThreadMailbox, ShuttingReleasesAWaitingCallerWithoutRunningItsWork) {
    ui::UiThreadMailbox mailbox;
    std::atomic<bool> ran{false};
    std::atomic<bool> answered{false};
    bool served = true;
    std::thread caller([&] {
        served = mailbox.Call([&] { ran = true; });
        answered = true;
    });
    // The owner thread serves nothing, so the caller can only be waiting.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(answered);
    mailbox.Shut();
    caller.join();
    EXPECT_FALSE(served);
    // Serving events after Shut shows that the dropped work was not just left pending for a later
    // turn.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(mailbox.Call([] {}));
}

}  // namespace
