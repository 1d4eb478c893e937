/*
 * Feeds lines made by the log writers to the log readers and checks that the messages come back.
 * File lines pass through GBK on the way and box lines stay UTF-8, and each form has its own
 * reader. An unfinished last line is left out, while a finished line of the wrong form throws
 * NotALogError.
 */
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/GbkText.h"
#include "os/Utf8Path.h"
#include "support/LogFile.h"
#include "support/LogText.h"

namespace {

using Strings = std::vector<std::string>;

// A fixed stamp in the writers' form keeps these tests independent of the clock.
constexpr char kStamp[] = "2020-03-07 09:05:02";

TEST(LogLinesTest, ReadsBackWhatTheWritersWrite) {
    const std::string file = os::Utf8ToGbk(support::FileLine(kStamp, "绑定窗口完毕") +
                                           support::FileLine(kStamp, "图3.bmp坐标：120，45") +
                                           support::FileLine(kStamp, ""));
    // The line with an empty message still counts and gives an empty entry.
    EXPECT_EQ(support::FileMessages(file), (Strings{"绑定窗口完毕", "图3.bmp坐标：120，45", ""}));
    const std::string box =
        support::BoxLine(kStamp, "开启自动识图") + support::BoxLine(kStamp, "鼠标坐标： X：40");
    EXPECT_EQ(support::BoxMessages(box), (Strings{"开启自动识图", "鼠标坐标： X：40"}));
}

// A watcher reads while the tool writes: a line without its line end yet is
// not a message, however much of it is there.
TEST(LogLinesTest, LeavesALineBeingWrittenForTheNextRead) {
    const std::string whole = support::FileLine(kStamp, "开启自动按键");
    EXPECT_EQ(support::FileMessages(os::Utf8ToGbk(whole + "[2020-03-07 09:05")),
              Strings{"开启自动按键"});
    // The second copy lacks only its line feed, so a carriage return alone does not end a line.
    EXPECT_EQ(support::FileMessages(os::Utf8ToGbk(whole + whole.substr(0, whole.size() - 1))),
              Strings{"开启自动按键"});
}

TEST(LogLinesTest, RefusesWhatIsNotALog) {
    // These all end in CR LF. Without it they would pass for lines still being written and be left
    // out without a throw.
    const std::vector<std::string> notLogs = {
        "plain text\r\n",
        // The box form where a file line belongs.
        support::BoxLine(kStamp, "x"),
        // A stamp one character short.
        "[2020-03-07 9:05:02]  x\r\n",
        "\r\n",
    };
    for (const std::string& text : notLogs) {
        EXPECT_THROW(support::FileMessages(os::Utf8ToGbk(text)), support::NotALogError) << text;
    }
    EXPECT_THROW(support::BoxMessages(support::FileLine(kStamp, "x")), support::NotALogError);
    // A lead byte with no trail byte is not GBK.
    EXPECT_THROW(support::FileMessages("\xb0"), support::NotALogError);
}

TEST(LogLinesTest, ReadsAFileByItsName) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        os::PathFromUtf8("pixhound-log-lines-" + std::to_string(getpid()) + "-运行日志.txt");
    // The process id in the name keeps runs at the same time apart. A file left by an earlier run
    // with the same id has to go, since the writes below append.
    std::filesystem::remove(file);
    const std::string name = os::Utf8FromPath(file);
    // A log that is not there yet reads as no messages and does not throw, so a watcher can start
    // before the first line.
    EXPECT_EQ(support::ReadFileMessages(name), Strings{}) << "no file yet";
    support::WriteLogLine(name.c_str(), support::FileLine(kStamp, "绑定窗口完毕"),
                          support::LogFileMode::Append);
    support::WriteLogLine(name.c_str(), support::FileLine(kStamp, "开启自动识图"),
                          support::LogFileMode::Append);
    EXPECT_EQ(support::ReadFileMessages(name), (Strings{"绑定窗口完毕", "开启自动识图"}));
    std::filesystem::remove(file);
}

}  // namespace
