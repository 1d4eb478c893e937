// Reading pixhound-target's record back: the demo's driver and the X11 and
// end-to-end tests all judge the target's clicks through this reader.
#include "tools/pixhound-target/TargetRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "tests/fakes/TempFolder.h"

namespace {

using pxtarget::ReadTargetRecord;
using pxtarget::TargetRecord;
using pxtarget::TargetRecordError;

// Each test writes a record as literal text and reads it through ReadTargetRecord, so the line
// format is pinned without the scene that normally writes it. The reader builds state as it goes:
// pictures come first, later moves and greying refer to them by index, and clicks are kept in
// order. Finished lines that make no sense throw, while an unfinished last line is passed over.
class TargetRecordTest : public ::testing::Test {
protected:
    // Replaces record.txt on each call. The temporary stream is closed at the end of its
    // statement, so the text is on file before the path is returned.
    std::filesystem::path Write(const std::string& text) const {
        const std::filesystem::path file = m_folder.Path() / "record.txt";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    pxtest::TempFolder m_folder;
};

TEST_F(TargetRecordTest, ReadsEveryKindOfLineAndAppliesMovesInOrder) {
    const TargetRecord record = ReadTargetRecord(
        Write("picture index=0 x=120 y=90 width=40 height=30 file=/tmp/a b/图1.bmp\n"
              "picture index=1 x=5 y=6 width=24 height=24 file=/tmp/second.png\n"
              "shown window=4194305 screen=60,50 width=400 height=300\n"
              "click ms=812 time=3000000000 button=left window=125,97 screen=185,147 picture=0\n"
              "moved index=0 x=200 y=10\n"
              "click ms=900 time=3000000050 button=right window=1,2 screen=61,52 picture=none\n"
              "moved index=0 x=7 y=8\n"
              "greyed index=1\n"
              "click ms=950 time=3000000090 button=left window=6,7 screen=66,57 picture=1\n"));

    ASSERT_EQ(record.pictures.size(), 2u);
    // The file name takes the rest of the line, blanks included.
    EXPECT_EQ(record.pictures[0].file, "/tmp/a b/图1.bmp");
    // Picture 0 began at (120, 90), went to (200, 10) and then to (7, 8): the last move holds,
    // while the moves themselves stay listed below. Picture 1 keeps its place.
    EXPECT_EQ(record.pictures[0].x, 7);
    EXPECT_EQ(record.pictures[0].y, 8);
    EXPECT_EQ(record.pictures[0].widthPx, 40);
    EXPECT_EQ(record.pictures[1].x, 5);
    ASSERT_EQ(record.moves.size(), 2u);
    EXPECT_EQ(record.moves[0].x, 200);
    EXPECT_EQ(record.moves[1].y, 8);

    EXPECT_EQ(record.window, 4194305u);
    EXPECT_EQ(record.screenX, 60);
    EXPECT_EQ(record.screenY, 50);
    EXPECT_EQ(record.widthPx, 400);
    EXPECT_EQ(record.heightPx, 300);

    ASSERT_EQ(record.clicks.size(), 3u);
    const TargetRecord::Click& first = record.clicks[0];
    EXPECT_EQ(first.ms, 812);
    // The server's clock does not fit an int.
    EXPECT_EQ(first.serverTime, 3000000000u);
    EXPECT_TRUE(first.left);
    EXPECT_EQ(std::make_pair(first.windowX, first.windowY), std::make_pair(125, 97));
    EXPECT_EQ(std::make_pair(first.screenX, first.screenY), std::make_pair(185, 147));
    EXPECT_EQ(first.picture, 0);
    EXPECT_FALSE(record.clicks[1].left);
    EXPECT_EQ(record.clicks[1].picture, std::nullopt);
    // Greyed out after the first two clicks: the third came to its greyed look.
    ASSERT_TRUE(record.greyed);
    EXPECT_EQ(record.greyed->index, 1u);
    EXPECT_EQ(record.greyed->clicksBefore, 2u);
}

// The click line has no line end yet, so it is neither taken nor refused, and the finished line
// before it still counts.
TEST_F(TargetRecordTest, LeavesALineStillBeingWrittenForTheNextRead) {
    const TargetRecord record = ReadTargetRecord(
        Write("shown window=7 screen=0,0 width=10 height=10\nclick ms=1 time=2 button=le"));
    EXPECT_EQ(record.window, 7u);
    EXPECT_TRUE(record.clicks.empty());
}

TEST_F(TargetRecordTest, RefusesWhatTheTargetNeverWrites) {
    // In turn: an unknown kind of line, a move of a picture never listed, a negative window id, a
    // screen place with one number, a click on a picture that is neither a number nor none, a
    // picture without its height, and a greying with no picture listed. Each ends in a line end,
    // so none can pass as still being written.
    const char* const records[] = {
        "hello world=1\n",
        "moved index=0 x=1 y=2\n",
        "shown window=-1 screen=0,0 width=10 height=10\n",
        "shown window=7 screen=0 width=10 height=10\n",
        "click ms=1 time=2 button=left window=1,2 screen=3,4 picture=first\n",
        "picture index=0 x=1 y=2 width=3 file=a.bmp\n",
        "greyed index=0\n",
    };
    for (const char* text : records) {
        EXPECT_THROW(ReadTargetRecord(Write(text)), TargetRecordError) << text;
    }
    // A file that is not there throws the same type, so a caller has one error to catch.
    EXPECT_THROW(ReadTargetRecord(m_folder.Path() / "missing.txt"), TargetRecordError);
}

}  // namespace
