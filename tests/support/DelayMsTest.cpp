#include "support/DelayMs.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/DelayCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

double MeasureMs(int ms) {
    const auto start = Clock::now();
    DelayMs(ms);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

TEST(DelayMsTest, NeverShorterThanAsked) {
    for (const int ms : {1, 5, 20, 50}) EXPECT_GE(MeasureMs(ms), ms) << ms;
}

TEST(DelayMsTest, ZeroAndNegativeDoNotWait) {
    // A reader that took the magnitude of a negative wait would spin for
    // seconds here.
    for (const int ms : {0, -1, -5000, -2147483647 - 1}) EXPECT_LT(MeasureMs(ms), 1000.0) << ms;
}

// The click run's interval, given up as the window closes: a wait of the
// longest interval ends as soon as it is told to, and a wait that is not
// told keeps its length.
TEST(DelayMsTest, UnlessGivesUpWhenToldAndOnlyThen) {
    int asked = 0;
    DelayMsUnless(2147483647, [&] { return ++asked == 3; });
    EXPECT_EQ(asked, 3);

    for (const int ms : {0, -1, -2147483647 - 1}) {
        asked = 0;
        DelayMsUnless(ms, [&] { return ++asked > 0; });
        EXPECT_EQ(asked, 0) << ms;
    }

    const auto start = Clock::now();
    DelayMsUnless(20, [] { return false; });
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    EXPECT_GE(elapsedMs, 20.0);
}

TEST(DelayMsTest, SpeedUpKeepsWaitsInCounterTime) {
    const support::ScopedDelaySpeedUp speedUp(100);
    // 1000 counter milliseconds at a hundredfold pace: at least 10 real ones,
    // far fewer than 1000.
    const double elapsedMs = MeasureMs(1000);
    EXPECT_GE(elapsedMs, 10.0);
    EXPECT_LT(elapsedMs, 1000.0);
}

TEST(DelayMsTest, SpeedUpEndsWithItsScope) {
    const std::int64_t normal = support::DelayCounter::Frequency();
    {
        const support::ScopedDelaySpeedUp speedUp(10);
        EXPECT_EQ(support::DelayCounter::Frequency(), normal / 10);
    }
    EXPECT_EQ(support::DelayCounter::Frequency(), normal);
}

}  // namespace
