/*
 * Checks the queue that gathers text to be put in front of what a control shows. Push adds text
 * and tells the caller whether a take is needed; Take empties the queue and hands over runs, each
 * for one control. Whoever applies the runs in turn, each in front of the last, gets the newest
 * text on top.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ui/PrependQueue.h"

namespace {

using ui::PrependQueue;

// Empties the queue, since it takes the runs, and turns them into pairs that can be compared in
// one go.
std::vector<std::pair<int, std::string>> Runs(PrependQueue& queue) {
    std::vector<std::pair<int, std::string>> runs;
    for (PrependQueue::Run& run : queue.Take()) runs.emplace_back(run.id, std::move(run.text));
    return runs;
}

TEST(PrependQueue, JoinsEachControlsRunNewestFirstAndKeepsTheOrderAcrossControls) {
    PrependQueue queue;
    queue.Push(1, "a\n");
    queue.Push(1, "b\n");
    queue.Push(2, "x");
    queue.Push(1, "c\n");
    // "b\n" goes in front of "a\n" in the same run. The text for control 2 ends that run, so "c\n"
    // starts a third one.
    EXPECT_EQ(Runs(queue),
              (std::vector<std::pair<int, std::string>>{{1, "b\na\n"}, {2, "x"}, {1, "c\n"}}));
    EXPECT_TRUE(queue.Take().empty());
}

TEST(PrependQueue, AsksForATakeOnlyWhenItWasEmpty) {
    PrependQueue queue;
    EXPECT_TRUE(queue.Push(1, "a"));
    EXPECT_FALSE(queue.Push(1, "b"));
    EXPECT_FALSE(queue.Push(2, "c"));
    queue.Take();
    EXPECT_TRUE(queue.Push(1, "d"));
}

TEST(PrependQueue, KeepsALineLimitPerControl) {
    PrependQueue queue;
    EXPECT_EQ(queue.LineLimit(7), std::nullopt);
    queue.LimitLines(7, 5000);
    EXPECT_EQ(queue.LineLimit(7), 5000);
    EXPECT_EQ(queue.LineLimit(8), std::nullopt);
}

// Writers on several threads and a UI thread that takes whenever it is
// asked to: applied in turn, the runs put every writer's lines in the box
// newest first, none lost.
TEST(PrependQueue, LinesFromManyThreadsArriveWholeAndInOrder) {
    constexpr int kWriters = 4;
    constexpr int kLines = 2000;
    PrependQueue queue;
    std::atomic<int> wakes{0};
    std::atomic<int> writersDone{0};
    std::string box;
    std::thread ui([&] {
        while (true) {
            // Read before the take: if all writers were done by then, this take gets their last
            // lines. Read afterwards, it could miss lines pushed between the two.
            const bool last = writersDone == kWriters;
            for (const PrependQueue::Run& run : queue.Take()) box.insert(0, run.text);
            if (last) break;
        }
    });
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&, writer] {
            for (int line = 0; line < kLines; ++line) {
                if (queue.Push(1, std::to_string(writer) + " " + std::to_string(line) + "\n")) {
                    ++wakes;
                }
            }
            ++writersDone;
        });
    }
    for (std::thread& writer : writers) writer.join();
    ui.join();

    std::vector<int> next(kWriters, kLines - 1);
    std::istringstream lines(box);
    int count = 0;
    for (int writer, line; lines >> writer >> line; ++count) {
        ASSERT_TRUE(writer >= 0 && writer < kWriters);
        EXPECT_EQ(line, next[writer]--) << "writer " << writer;
    }
    EXPECT_EQ(count, kWriters * kLines);
    EXPECT_GE(wakes, 1);
}

}  // namespace
