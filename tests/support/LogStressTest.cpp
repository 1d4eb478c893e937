/*
 * Lets several threads write to both logs of one dialog at the same time, then reads the log box
 * and both files back. Each message carries its thread and index, which lets the check find lost,
 * doubled, torn or reordered lines. Lines of different threads may mix freely; only the order
 * within a thread is fixed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ControlIds.h"
#include "tests/fakes/DialogHarness.h"

namespace {

constexpr int kThreads = 8;
constexpr int kLinesPerThread = 500;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Start moves past each line end. For "a\r\nb\r\n" it goes 0, 3, 6 and ends at the text's
    // size; anything else means a last line without its end.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// Every line of `lines` must be a whole line of the form the writers make,
// and each thread's lines must appear in the order it wrote them.
void ExpectAllLinesInOrder(const std::vector<std::string>& lines, const std::string& separator,
                           bool newestFirst) {
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
    // Holds the index expected next from each thread: the newest-first box counts down from 499,
    // the files count up from 0.
    std::vector<int> next(kThreads, newestFirst ? kLinesPerThread - 1 : 0);
    for (const std::string& line : lines) {
        const std::size_t body = line.find(separator);
        // The sample stamp serves for its length alone: the separator must start at position 20,
        // after the bracket and 19 characters.
        ASSERT_EQ(body, std::string("[2020-03-07 09:05:02").size()) << line;
        int thread = -1;
        int index = -1;
        char tail = 0;
        std::istringstream fields(line.substr(body + separator.size()));
        fields >> thread >> index;
        // Reading one more character must fail. If it succeeds, something follows the two numbers,
        // such as a piece of another line.
        ASSERT_TRUE(fields && !(fields >> tail)) << line;
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << line;
        EXPECT_EQ(index, next[thread]) << line;
        next[thread] += newestFirst ? -1 : 1;
    }
}

TEST(LogStress, ConcurrentWritersLoseAndInterleaveNothing) {
    DialogHarness harness;
    std::vector<std::thread> writers;
    for (int thread = 0; thread < kThreads; ++thread) {
        writers.emplace_back([&harness, thread] {
            for (int index = 0; index < kLinesPerThread; ++index) {
                const std::string message = std::to_string(thread) + " " + std::to_string(index);
                // Half the messages go to the run log first and half to the debug log, so threads
                // enter the two writers in both orders. Within one log, a thread's indexes still
                // rise.
                if (index % 2 == 0) {
                    harness.dialog.AppendRunLog(message);
                    harness.dialog.AppendDebugLog(message);
                } else {
                    harness.dialog.AppendDebugLog(message);
                    harness.dialog.AppendRunLog(message);
                }
            }
        });
    }
    // The texts are complete only once every writer has ended.
    for (std::thread& writer : writers) writer.join();

    ExpectAllLinesInOrder(Lines(harness.window.State(ids::kLogBox).text), "]：", true);
    ExpectAllLinesInOrder(Lines(harness.RunLogFile()), "]  ", false);
    ExpectAllLinesInOrder(Lines(harness.DebugLogFile()), "]  ", false);
}

}  // namespace
