#include <gtest/gtest.h>

#include <QCoreApplication>
#include <atomic>
#include <thread>
#include <vector>

#include "tests/ui/QtDialogFixture.h"

namespace {

class QtPostedWork : public QtDialogFixture {};

// Work posted from another thread waits for the UI thread, runs there in
// the order it was posted, and is dropped once the window is closing.
TEST_F(QtPostedWork, RunsOnTheUiThreadInOrderAndNotOnceClosing) {
    constexpr int kPosts = 100;
    const std::thread::id uiThread = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<bool> elsewhere{false};
    std::thread poster([&] {
        for (int post = 0; post < kPosts; ++post) {
            window->PostToUiThread([&, post] {
                if (std::this_thread::get_id() != uiThread) elsewhere = true;
                order.push_back(post);
            });
        }
    });
    poster.join();
    EXPECT_TRUE(order.empty()) << "work ran before the UI thread served its events";
    ASSERT_TRUE(WaitUntil([&] { return order.size() == kPosts; }));
    EXPECT_FALSE(elsewhere);
    std::vector<int> expected(kPosts);
    for (int post = 0; post < kPosts; ++post) expected[static_cast<std::size_t>(post)] = post;
    EXPECT_EQ(order, expected);

    bool ranWhileClosing = false;
    window->PostToUiThread([&] { ranWhileClosing = true; });
    window->Close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ranWhileClosing);
}

}  // namespace
