// A disk that fills up under the log files, made by a file size limit on the
// test's own process: a line that does not fit is left out whole, the log
// box goes on, and once there is room again the lines resume, each whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/ControlIds.h"
#include "os/OpenFile.h"
#include "os/Utf8Path.h"
#include "support/LogLines.h"
#include "support/LogText.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/TempFolder.h"
#include "tests/posix/FileSizeLimit.h"

namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Append(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    const os::File opened = os::OpenFile(os::Utf8FromPath(file), os::FileMode::Append, error);
    return opened && os::WriteWhole(opened, bytes);
}

struct FullCase {
    const char* name;
    std::uint64_t room;  // bytes the disk takes past the first line
};

class WriteWholeOnAFullDisk : public testing::TestWithParam<FullCase> {};

TEST_P(WriteWholeOnAFullDisk, LeavesTheLineOutWholeThenWritesTheNextWhenThereIsRoom) {
    const pxtest::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "log.txt";
    const std::string first = "first line\r\n";
    const std::string second = "a second line, longer than the room\r\n";
    ASSERT_TRUE(Append(file, first));
    {
        const pxtest::FileSizeLimit full(first.size() + GetParam().room);
        ASSERT_TRUE(full.Set());
        EXPECT_FALSE(Append(file, second));
        EXPECT_EQ(ReadBytes(file), first);
    }
    EXPECT_TRUE(Append(file, "third\r\n"));
    EXPECT_EQ(ReadBytes(file), first + "third\r\n");
}

INSTANTIATE_TEST_SUITE_P(Room, WriteWholeOnAFullDisk,
                         testing::Values(FullCase{"None", 0}, FullCase{"OneByte", 1},
                                         FullCase{"HalfTheLine", 18},
                                         FullCase{"AllButTheLineFeed", 36}),
                         [](const testing::TestParamInfo<FullCase>& room) {
                             return std::string(room.param.name);
                         });

TEST(DiskFull, TheBoxGoesOnAndTheFilesHoldOnlyWholeLinesThenResume) {
    DialogHarness harness;
    harness.dialog.AppendRunLog("before");
    const std::uint64_t used = harness.RunLogFile().size();
    {
        // Room for half a line more.
        const pxtest::FileSizeLimit full(used + 10);
        ASSERT_TRUE(full.Set());
        harness.dialog.AppendRunLog("while the disk is full");
        harness.dialog.AppendDebugLog("while the disk is full");
        EXPECT_EQ(support::FileMessages(harness.RunLogFile()), std::vector<std::string>{"before"});
    }
    harness.dialog.AppendRunLog("after");
    EXPECT_EQ(support::FileMessages(harness.RunLogFile()),
              (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(support::BoxMessages(harness.window.State(ids::kLogBox).text),
              (std::vector<std::string>{"after", "while the disk is full", "before"}));
}

}  // namespace
