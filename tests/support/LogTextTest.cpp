#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "support/LogText.h"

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
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(support::FormatStamp(1583571902), "2020-03-07 09:05:02");
    setenv("TZ", "CST-8", 1);  // a POSIX rule: needs no zone files
    tzset();
    EXPECT_EQ(support::FormatStamp(1583571902), "2020-03-07 17:05:02");
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
