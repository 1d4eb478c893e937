// A log file that cannot be written is told once, in the log box and on
// stderr, naming the file; its lines keep going to the other channels, and
// it is told again only after it could be written in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "os/Utf8Path.h"
#include "support/LogText.h"
#include "support/LogTexts.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/LogLines.h"

namespace {

using Strings = std::vector<std::string>;

// The box's lines that tell a lost file, oldest first.
Strings ToldInTheBox(DialogHarness& harness) {
    Strings told;
    for (const std::string& line : BoxMessages(harness.window.State(ids::kLogBox).text)) {
        if (line.rfind(logtext::kLogFileNotWritten, 0) == 0) told.insert(told.begin(), line);
    }
    return told;
}

std::string Told(const char* fileName) {
    return std::string(logtext::kLogFileNotWritten) + fileName;
}

TEST(LostLogFile, AFolderInTheRunLogsPlaceIsToldOnceAndTheOtherChannelsGoOn) {
    DialogHarness harness;
    const std::filesystem::path runLog = os::PathFromUtf8(support::kRunLogFile);
    std::filesystem::create_directory(runLog);

    testing::internal::CaptureStderr();
    harness.dialog.AppendRunLog("first");
    harness.dialog.AppendRunLog("second");
    harness.dialog.AppendDebugLog("debug");
    const std::string errors = testing::internal::GetCapturedStderr();

    const Strings told = ToldInTheBox(harness);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(Told(support::kRunLogFile), 0), 0u) << told[0];
    EXPECT_EQ(errors, "pixhound: " + told[0] + "\n");
    const Strings box = BoxMessages(harness.window.State(ids::kLogBox).text);
    EXPECT_NE(std::find(box.begin(), box.end(), "first"), box.end());
    EXPECT_NE(std::find(box.begin(), box.end(), "second"), box.end());
    EXPECT_EQ(FileMessages(harness.DebugLogFile()), Strings{"debug"});

    // Written again, then lost again: told again.
    std::filesystem::remove(runLog);
    harness.dialog.AppendRunLog("third");
    EXPECT_EQ(FileMessages(harness.RunLogFile()), Strings{"third"});
    EXPECT_EQ(ToldInTheBox(harness).size(), 1u);
    std::filesystem::remove(runLog);
    std::filesystem::create_directory(runLog);
    testing::internal::CaptureStderr();
    harness.dialog.AppendRunLog("fourth");
    harness.dialog.AppendRunLog("fifth");
    EXPECT_EQ(testing::internal::GetCapturedStderr().find(Told(support::kRunLogFile)), 10u);
    EXPECT_EQ(ToldInTheBox(harness).size(), 2u);
}

TEST(LostLogFile, AFolderInTheDebugLogsPlaceIsToldOnceInTheBox) {
    DialogHarness harness;
    std::filesystem::create_directory(os::PathFromUtf8(support::kDebugLogFile));
    testing::internal::CaptureStderr();
    harness.dialog.AppendDebugLog("lost");
    harness.dialog.AppendDebugLog("lost too");
    harness.dialog.AppendRunLog("kept");
    testing::internal::GetCapturedStderr();

    const Strings told = ToldInTheBox(harness);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(Told(support::kDebugLogFile), 0), 0u) << told[0];
    EXPECT_EQ(FileMessages(harness.RunLogFile()), Strings{"kept"});
}

}  // namespace
