/*
 * Checks the exact text of box lines and file lines, which differ in what follows the closing
 * bracket, and the stamp made from a time in two zones.
 */
#include <gtest/gtest.h>

#include "support/LogText.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

TEST(LogTextTest, LineForms) {
    EXPECT_EQ(support::BoxLine("2020-03-07 09:05:02", "绑定窗口完毕"),
              "[2020-03-07 09:05:02]：绑定窗口完毕\r\n");
    EXPECT_EQ(support::FileLine("2020-03-07 09:05:02", "绑定窗口完毕"),
              "[2020-03-07 09:05:02]  绑定窗口完毕\r\n");
    EXPECT_EQ(support::BoxLine("2020-03-07 09:05:02", ""), "[2020-03-07 09:05:02]：\r\n");
    EXPECT_EQ(support::FileLine("2020-03-07 09:05:02", ""), "[2020-03-07 09:05:02]  \r\n");
}

TEST(LogTextTest, StampIsLocalTimeWithTwoDigitFields) {
    {
        const ScopedTimeZone utc("UTC0");
        EXPECT_EQ(support::FormatStamp(1583571902), "2020-03-07 09:05:02");
    }
    // A TZ rule states what to add to local time to reach UTC, so CST-8 is eight hours ahead and
    // 09:05:02 becomes 17:05:02.
    const ScopedTimeZone china("CST-8");
    EXPECT_EQ(support::FormatStamp(1583571902), "2020-03-07 17:05:02");
}

}  // namespace
