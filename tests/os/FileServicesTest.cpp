#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "os/ConsoleText.h"
#include "os/ExecutablePath.h"
#include "os/FileStamp.h"
#include "os/OpenFile.h"
#include "os/Utf8Path.h"
#include "tests/fakes/TempFolder.h"

namespace {

// A name outside ASCII, as the log files and the task pictures have.
const std::string kName = "运行日志 图1.txt";

std::string Utf8Name(const pxtest::TempFolder& folder) {
    return os::JoinUtf8Path(os::Utf8FromPath(folder.Path()), kName);
}

void Write(const std::string& name, os::FileMode mode, const std::string& bytes) {
    std::error_code error;
    const os::File file = os::OpenFile(name, mode, error);
    ASSERT_TRUE(file) << error.message();
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file.get()), bytes.size());
}

std::string Read(const std::string& name) {
    std::error_code error;
    const os::File file = os::OpenFile(name, os::FileMode::Read, error);
    if (!file) return "<" + error.message() + ">";
    std::string bytes;
    for (int c; (c = std::fgetc(file.get())) != EOF;) bytes += static_cast<char>(c);
    return bytes;
}

TEST(OpenFile, WritesAppendsAndReadsBytesUnchangedUnderAUtf8Name) {
    pxtest::TempFolder folder;
    const std::string name = Utf8Name(folder);

    Write(name, os::FileMode::Append, "a\r\n");
    Write(name, os::FileMode::Append, "\xb0\xf3\n");
    EXPECT_EQ(Read(name), "a\r\n\xb0\xf3\n");
    Write(name, os::FileMode::Truncate, "b\r\n");
    EXPECT_EQ(Read(name), "b\r\n");

    // The same name as a path finds the same file: the folder holds it alone.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / os::PathFromUtf8(kName)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Where no console shows it, text for the user is the UTF-8 bytes, for the
// script or the file that takes it.
TEST(ConsoleText, AFileGetsTheUtf8BytesAsWritten) {
    pxtest::TempFolder folder;
    const std::string name = Utf8Name(folder);
    const std::string text = "pixhound-grab: cannot write 图1.bmp\nmatches 2 places \u2014 cut\n";
    {
        std::error_code error;
        const os::File file = os::OpenFile(name, os::FileMode::Truncate, error);
        ASSERT_TRUE(file) << error.message();
        std::fputs("before ", file.get());
        os::WriteText(file.get(), text);
    }
    EXPECT_EQ(Read(name), "before " + text);
}

TEST(OpenFile, AMissingFileSaysWhy) {
    pxtest::TempFolder folder;
    std::error_code error;
    EXPECT_FALSE(os::OpenFile(Utf8Name(folder), os::FileMode::Read, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory) << error.message();
}

// A folder bears the name: refused in every mode as no regular file, and
// left as it was.
TEST(OpenFile, AFolderIsNoFileInEveryMode) {
    pxtest::TempFolder folder;
    const std::string name = Utf8Name(folder);
    std::filesystem::create_directory(os::PathFromUtf8(name));
    for (const os::FileMode mode :
         {os::FileMode::Read, os::FileMode::Append, os::FileMode::Truncate}) {
        std::error_code error;
        EXPECT_FALSE(os::OpenFile(name, mode, error)) << static_cast<int>(mode);
        EXPECT_EQ(error, os::NotRegularFile()) << static_cast<int>(mode) << ": " << error.message();
    }
    EXPECT_TRUE(std::filesystem::is_directory(os::PathFromUtf8(name)));
}

TEST(OpenFile, TellsTheSizeOfAnOpenFile) {
    pxtest::TempFolder folder;
    const std::string name = Utf8Name(folder);
    Write(name, os::FileMode::Truncate, "12345");
    std::error_code error;
    const os::File file = os::OpenFile(name, os::FileMode::Read, error);
    ASSERT_TRUE(file) << error.message();
    EXPECT_EQ(os::FileSizeBytes(file), std::optional<std::uintmax_t>(5));
}

TEST(FileStamp, FollowsTheSizeAndModificationsWithinASecond) {
    pxtest::TempFolder folder;
    const std::string name = Utf8Name(folder);
    Write(name, os::FileMode::Truncate, "12345");
    const std::filesystem::path path = os::PathFromUtf8(name);

    std::error_code error;
    const std::optional<os::FileStamp> before = os::ReadFileStamp(name, error);
    ASSERT_TRUE(before) << error.message();
    EXPECT_EQ(before->sizeBytes, 5u);

    // Written again a moment later, to the same size. A stamp in whole
    // seconds would move by 0 or by a full second. (The file is written, not
    // its time set: some standard libraries set file times in whole seconds.)
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Write(name, os::FileMode::Truncate, "54321");
    const std::optional<os::FileStamp> after = os::ReadFileStamp(name, error);
    ASSERT_TRUE(after) << error.message();
    EXPECT_GE(after->modifiedNs - before->modifiedNs, 40'000'000);
    EXPECT_LT(after->modifiedNs - before->modifiedNs, 1'000'000'000);
    // Counted from 1970 in UTC, as the system clock counts.
    const std::int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count();
    EXPECT_LT(std::abs(nowNs - after->modifiedNs), 10'000'000'000);
    EXPECT_EQ(after->sizeBytes, 5u);

    std::filesystem::remove(path);
    EXPECT_FALSE(os::ReadFileStamp(name, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory) << error.message();
}

// A picture replaced by another of the same size whose modification time
// was kept (an archive unpacked over the folder, a copy that keeps times)
// must still get another stamp, whether the new file is renamed over the old
// one or written into it; a file left alone keeps its stamp.
TEST(FileStamp, TellsAReplacedFileOfTheSameSizeAndTime) {
    // A whole second, which every standard library can set.
    const auto kept = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    const auto keptTime = std::chrono::floor<std::chrono::seconds>(kept);
    const auto writeKeepingTime = [&](const std::string& name, const std::string& bytes) {
        Write(name, os::FileMode::Truncate, bytes);
        std::filesystem::last_write_time(os::PathFromUtf8(name), keptTime);
    };
    const struct {
        const char* how;
        void (*replace)(const std::string& name, const std::string& other);
    } ways[] = {
        {"renamed over it",
         [](const std::string& name, const std::string& other) {
             std::filesystem::rename(os::PathFromUtf8(other), os::PathFromUtf8(name));
         }},
        {"written into it, time kept",
         [](const std::string& name, const std::string& other) {
             Write(name, os::FileMode::Truncate, Read(other));
             std::filesystem::last_write_time(
                 os::PathFromUtf8(name), std::filesystem::last_write_time(os::PathFromUtf8(other)));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        pxtest::TempFolder folder;
        const std::string name = Utf8Name(folder);
        const std::string other = os::JoinUtf8Path(os::Utf8FromPath(folder.Path()), "other");
        writeKeepingTime(name, "first");
        // Apart by more than the coarsest change-time tick of the systems here.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        writeKeepingTime(other, "again");
        std::this_thread::sleep_for(std::chrono::milliseconds(60));

        std::error_code error;
        const std::optional<os::FileStamp> before = os::ReadFileStamp(name, error);
        ASSERT_TRUE(before) << error.message();
        EXPECT_EQ(os::ReadFileStamp(name, error), before) << "nothing happened to it";

        way.replace(name, other);
        EXPECT_EQ(Read(name), "again");
        const std::optional<os::FileStamp> after = os::ReadFileStamp(name, error);
        ASSERT_TRUE(after) << error.message();
        EXPECT_EQ(after->sizeBytes, before->sizeBytes);
        EXPECT_EQ(after->modifiedNs, before->modifiedNs);
        EXPECT_NE(after, before);
    }
}

TEST(ExecutablePath, NamesThisTestProgram) {
    const std::filesystem::path path = os::PathFromUtf8(os::ExecutablePath());
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_EQ(path.stem(), "os_tests");
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}

TEST(Utf8Path, KeepsTheTextAsWritten) {
    const std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
    // Joining adds one separator and keeps the folder's own, doubled ones
    // included, as the task folders have them.
    EXPECT_EQ(os::JoinUtf8Path("/opt/x//pictures1", "图1.bmp"),
              "/opt/x//pictures1" + separator + "图1.bmp");
    EXPECT_EQ(os::Utf8FromPath(os::PathFromUtf8("调试文档.txt")), "调试文档.txt");
    EXPECT_EQ(os::PathFromUtf8("图1.bmp").extension(), ".bmp");
}

}  // namespace
