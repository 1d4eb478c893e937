/*
 * Writes run log and debug log messages through the dialog and compares the log box and the files
 * with patterns. A run log message goes to the box as UTF-8 and to its file as GBK; a debug
 * message goes to its file alone. Patterns stand in for the stamps, which come from the clock. The
 * last tests cover the order of lines, the emptying of the debug log and files that cannot be
 * written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>

#include "app/ControlIds.h"
#include "os/GbkText.h"
#include "os/Utf8Path.h"
#include "runs/ScanLogLines.h"
#include "support/DebugLog.h"
#include "support/LogText.h"
#include "support/LogTexts.h"
#include "tests/fakes/DialogHarness.h"

namespace {

// Matches the form of a stamp, not its value, since the dialog stamps with the current time.
const std::string kStamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)";

// Makes a message match literally, so the dot in 3.bmp becomes \. and matches nothing but a dot.
// It works byte by byte, which also suits GBK, where the second byte of a character can equal a
// mark such as a backslash or a bar.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The GBK bytes of a file line, spelled out independently of the encoder:
// "[" stamp "]" two spaces, message bytes, CR LF.
std::regex FileLinePattern(const std::string& gbkMessage) {
    // Used with regex_match, which must cover the whole text, so a match also shows that the file
    // holds this one line and nothing else.
    return std::regex("\\[" + kStamp + "\\]  " + Escaped(gbkMessage) + "\r\n");
}

// The message in UTF-8 and the same text as the GBK bytes expected in the file.
struct LineCase {
    std::string message;
    std::string gbk;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << '"' << c.message << '"';
}

class LogWritersTest : public testing::TestWithParam<LineCase> {};

TEST_P(LogWritersTest, RunLogLineInBoxAndFile) {
    DialogHarness harness;
    harness.dialog.AppendRunLog(GetParam().message);

    const std::string box = harness.window.State(ids::kLogBox).text;
    EXPECT_TRUE(std::regex_match(
        box, std::regex("\\[" + kStamp + "\\]：" + Escaped(GetParam().message) + "\r\n")))
        << box;
    EXPECT_TRUE(std::regex_match(harness.RunLogFile(), FileLinePattern(GetParam().gbk)));
    // The dialog keeps the time and the text of its last stamp, and the two must agree.
    EXPECT_EQ(harness.dialog.StampText(), support::FormatStamp(harness.dialog.StampTime()));
    EXPECT_EQ(harness.DebugLogFile(), "");
}

TEST_P(LogWritersTest, DebugLogLineInFileOnly) {
    DialogHarness harness;
    harness.dialog.AppendDebugLog(GetParam().message);

    EXPECT_EQ(harness.window.State(ids::kLogBox).text, "");
    EXPECT_TRUE(std::regex_match(harness.DebugLogFile(), FileLinePattern(GetParam().gbk)));
    EXPECT_EQ(harness.RunLogFile(), "");
}

// The byte strings are split where a digit follows a hex escape: an escape takes in all hex digits
// after it, so "\xbc" and "3" in one literal would be read as a single number.
INSTANTIATE_TEST_SUITE_P(
    Messages, LogWritersTest,
    testing::Values(LineCase{logtext::kBindDone,
                             "\xb0\xf3\xb6\xa8\xb4\xb0\xbf\xda\xcd\xea\xb1\xcf"},
                    LineCase{HitLine("图3.bmp", 120, 45),
                             "\xcd\xbc"
                             "3.bmp\xd7\xf8\xb1\xea\xa3\xba"
                             "120\xa3\xac"
                             "45"},
                    LineCase{"plain ASCII 123", "plain ASCII 123"}, LineCase{"", ""}));

TEST(LogWriters, BoxShowsNewestFirstAndKeepsTypedTextBelow) {
    DialogHarness harness;
    harness.window.Type(ids::kLogBox, "typed by the user");
    harness.dialog.AppendRunLog("first");
    harness.dialog.AppendRunLog("second");

    const std::string box = harness.window.State(ids::kLogBox).text;
    // New lines go in at the top of the box, above what is already there, typed text included,
    // while the file below grows at its end.
    EXPECT_TRUE(std::regex_match(box, std::regex("\\[" + kStamp + "\\]：second\r\n\\[" + kStamp +
                                                 "\\]：first\r\ntyped by the user")))
        << box;
    EXPECT_TRUE(std::regex_match(
        harness.RunLogFile(),
        std::regex("\\[" + kStamp + "\\]  first\r\n\\[" + kStamp + "\\]  second\r\n")));
}

TEST(LogWriters, ResetEmptiesDebugLogAndLeavesStamp) {
    DialogHarness harness;
    harness.dialog.AppendDebugLog("old line");
    const std::int64_t stampTime = harness.dialog.StampTime();
    const std::string stampText = harness.dialog.StampText();

    // Reset is a free function with no dialog to stamp, so the dialog's last stamp has to stay as
    // it was. The file must then hold this line alone, without the old one.
    ResetDebugLog(logtext::kClickWorkerStarted);

    EXPECT_TRUE(std::regex_match(harness.DebugLogFile(),
                                 FileLinePattern(os::Utf8ToGbk(logtext::kClickWorkerStarted))));
    EXPECT_EQ(harness.dialog.StampTime(), stampTime);
    EXPECT_EQ(harness.dialog.StampText(), stampText);
}

TEST(LogWriters, UnwritableDirectoryLosesOnlyFileLines) {
    DialogHarness harness;
    // A directory in the files' place blocks them for every user, root and
    // Windows included, as permissions would not.
    std::filesystem::create_directory(os::PathFromUtf8(support::kRunLogFile));
    std::filesystem::create_directory(os::PathFromUtf8(support::kDebugLogFile));

    harness.dialog.AppendRunLog("still on screen");
    harness.dialog.AppendDebugLog("lost");
    ResetDebugLog("lost too");

    // Searches the box and does not match it whole, because it also gets lines telling which log
    // files could not be written.
    EXPECT_NE(harness.window.State(ids::kLogBox).text.find("still on screen"), std::string::npos);
    EXPECT_FALSE(harness.dialog.StampText().empty());
    // The folders must still be in place: a writer may not replace them with files of its own.
    EXPECT_FALSE(std::filesystem::is_regular_file(os::PathFromUtf8(support::kRunLogFile)));
    EXPECT_FALSE(std::filesystem::is_regular_file(os::PathFromUtf8(support::kDebugLogFile)));
}

}  // namespace
