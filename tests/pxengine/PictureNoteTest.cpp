// A picture's note: its form as written and as a user may edit it, the
// checksum that ties it to its picture, and what reading it gives for a
// note that is missing, usable, unreadable or stale.
#include "pxengine/PictureNote.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/Utf8Path.h"
#include "pxengine/PictureFile.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::NoteStatus;
using pxengine::PictureNote;

// Picks the range constructor, so each char becomes the byte with the same bits; zero bytes and
// non-ASCII text come through whole.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(PictureNote, WrittenTextReadsBackAsTheSameNote) {
    // The checksum starts with a zero digit, so the expected text also shows the padding to eight
    // digits: 0A1B2C3D, not A1B2C3D.
    const PictureNote note{40, 16, 0x0A1B2C3Du, 0.96};
    const std::string text =
        pxengine::PictureNoteText(note, {"for 图1.bmp", "seen: 3 look-alikes"});
    EXPECT_EQ(text,
              "# for 图1.bmp\n# seen: 3 look-alikes\nsize = 40 x 16\nchecksum = 0A1B2C3D\n"
              "similarity = 0.96\n");
    std::string problem;
    EXPECT_EQ(pxengine::ParsePictureNote(text, problem), note) << problem;
    // The .txt goes after the whole name instead of replacing .bmp, so pictures that differ only
    // in their extension get separate notes.
    EXPECT_EQ(pxengine::PictureNotePath("任务/图1.bmp"), "任务/图1.bmp.txt");
}

struct ParseCase {
    const char* name;
    std::string text;
    // Empty when the note reads; the problem otherwise.
    std::string problem;
    double similarity = 0;
};

TEST(PictureNote, ReadsWhatAUserMayTypeAndNamesTheLineOfAMistake) {
    const std::string size = "size = 40 x 16\n";
    const std::string checksum = "checksum = 0a1b2c3d\n";
    const ParseCase cases[] = {
        {"NotepadsBomCrLfAndOtherOrder",
         "\xEF\xBB\xBF# mine\r\n\r\n  similarity=0.955  \r\nchecksum=0A1B2C3D\r\nsize=40x16\r\n",
         "", 0.955},
        {"OneAndNoLastNewline", size + checksum + "similarity = 1", "", 1.0},
        {"SimilarityZero", size + checksum + "similarity = 0",
         "line 3: similarity wants a number "
         "in (0, 1], not \"0\""},
        {"SimilarityAboveOne", size + checksum + "similarity = 1.5",
         "line 3: similarity wants a number in (0, 1], not \"1.5\""},
        {"SimilarityWithAComma", size + checksum + "similarity = 0,9",
         "line 3: similarity wants a number in (0, 1], not \"0,9\""},
        {"SimilarityNegative", size + checksum + "similarity = -0.5",
         "line 3: similarity wants a number in (0, 1], not \"-0.5\""},
        {"NoSimilarity", size + checksum, "no similarity line"},
        {"Misspelt", size + checksum + "similarty = 0.9", "line 3: no such name: \"similarty\""},
        {"Twice", size + checksum + "similarity = 0.9\nsimilarity = 0.8",
         "line 4: similarity given twice"},
        {"NotANameAndValue", "# note\nsimilarity 0.9\n", "line 2: not a \"name = value\" line"},
        {"SizeWithoutHeight", "size = 40\n",
         "line 1: size wants a width and a height, \"40 x 16\", not \"40\""},
        {"ChecksumTooShort", "checksum = 1B2C3D\n",
         "line 1: checksum wants 8 hex digits, not \"1B2C3D\""},
        {"SavedAsUtf16", std::string("s\0i\0", 4), "not UTF-8 text (saved as UTF-16?)"},
    };
    for (const ParseCase& c : cases) {
        std::string problem;
        const std::optional<PictureNote> note = pxengine::ParsePictureNote(c.text, problem);
        EXPECT_EQ(problem, c.problem) << c.name;
        if (c.problem.empty()) {
            ASSERT_TRUE(note) << c.name;
            EXPECT_EQ(*note, (PictureNote{40, 16, 0x0A1B2C3Du, c.similarity})) << c.name;
        } else {
            EXPECT_FALSE(note) << c.name;
        }
    }
}

TEST(PictureNote, TheChecksumIsTheSameForAPictureAndTheFileItWasSavedTo) {
    const pxengine::Image picture = pxtest::Noise(13, 7, 3);
    pxtest::TempFolder folder;
    const pxengine::PictureResult loaded =
        pxengine::LoadPictureFile(folder.Write("图1.bmp", pxtest::WriteBmp(picture, {})));
    ASSERT_TRUE(loaded.picture) << loaded.error;
    EXPECT_EQ(pxengine::PictureChecksum(*loaded.picture), pxengine::PictureChecksum(picture));
    // The CRC-32 of the bytes 01 02 03, the one pixel's blue, green and red.
    EXPECT_EQ(pxengine::PictureChecksum(pxtest::Filled(1, 1, 0xFF030201u)), 0x55BC801Du);

    pxengine::Image touched = picture;
    // Flips the lowest bit of green at column 11 of row 3, as 50 = 3 x 13 + 11. A CRC-32 changes
    // with any single flipped bit, so the difference is certain.
    touched.pixels[50] ^= 0x00000100u;
    EXPECT_NE(pxengine::PictureChecksum(touched), pxengine::PictureChecksum(picture));
    pxengine::Image transparent = picture;
    transparent.hasAlpha = true;
    // The first pixel loses its alpha but keeps its colour, so only the transparency can make the
    // checksums differ.
    transparent.pixels[0] &= 0x00FFFFFFu;
    EXPECT_NE(pxengine::PictureChecksum(transparent), pxengine::PictureChecksum(picture));
}

struct ReadCase {
    const char* name;
    // The note's bytes; none for no file.
    std::optional<std::string> note;
    NoteStatus status;
    // What the reading must give: the note's own value when it is usable, otherwise 0.7, even
    // where a stale note says 0.93.
    double similarity;
    std::string problem;
};

TEST(PictureNote, ReadingGivesTheSimilarityOrSaysWhyNot) {
    const pxengine::Image picture = pxtest::Noise(13, 7, 3);
    const std::string own = pxengine::PictureNoteText(pxengine::NoteFor(picture, 0.93), {});
    pxengine::Image recut = picture;
    // Changes the lowest bit of blue and keeps the size at 13 x 7, so only the checksum tells the
    // two cuts apart.
    recut.pixels[0] ^= 1;
    const std::string ownChecksum = own.substr(own.find("checksum = ") + 11, 8);
    const std::string other = pxengine::PictureNoteText(pxengine::NoteFor(recut, 0.93), {});
    const std::string otherChecksum = other.substr(other.find("checksum = ") + 11, 8);
    const ReadCase cases[] = {
        {"NoNote", std::nullopt, NoteStatus::None, 0.7, ""},
        {"Own", own, NoteStatus::Usable, 0.93, ""},
        {"ForAnotherCut", other, NoteStatus::Stale, 0.7,
         "written for another picture (13 x 7, checksum " + otherChecksum +
             "), not this one (13 x 7, checksum " + ownChecksum + ")"},
        {"ForAnotherSize",
         pxengine::PictureNoteText(pxengine::NoteFor(pxtest::Noise(12, 7, 3), 0.93), {}),
         NoteStatus::Stale, 0.7, ""},
        {"Garbled", "size = 13 x 7\n\x01\x02", NoteStatus::Unreadable, 0.7,
         "line 2: not a \"name = value\" line"},
        {"Huge", std::string(70000, '#'), NoteStatus::Unreadable, 0.7, "too large for a note"},
    };
    for (const ReadCase& c : cases) {
        // A new folder for each case, so that NoNote cannot find a note written by another case.
        pxtest::TempFolder folder;
        const std::string path = os::Utf8FromPath(folder.Path() / os::PathFromUtf8("图1.bmp.txt"));
        if (c.note) {
            folder.Write("图1.bmp.txt", Bytes(*c.note));
        }
        const pxengine::NoteReading reading = pxengine::ReadPictureNote(path, picture);
        EXPECT_EQ(reading.status, c.status) << c.name;
        EXPECT_EQ(reading.similarity, c.similarity) << c.name;
        if (c.status != NoteStatus::Stale || !c.problem.empty()) {
            EXPECT_EQ(reading.problem, c.problem) << c.name;
        }
    }
}

TEST(PictureNote, AFolderInPlaceOfTheNoteIsUnreadable) {
    pxtest::TempFolder folder;
    // Something exists at the path, so the status has to be Unreadable and not None, which stands
    // for no note.
    std::filesystem::create_directory(folder.Path() / "note.txt");
    const pxengine::NoteReading reading = pxengine::ReadPictureNote(
        os::Utf8FromPath(folder.Path() / "note.txt"), pxtest::Noise(2, 2, 1));
    EXPECT_EQ(reading.status, NoteStatus::Unreadable);
    EXPECT_EQ(reading.similarity, 0.7);
    EXPECT_FALSE(reading.problem.empty());
}

TEST(PictureNote, WrittenWholeOrNotAtAll) {
    pxtest::TempFolder folder;
    const pxengine::Image picture = pxtest::Noise(5, 4, 9);
    const std::string path = os::Utf8FromPath(folder.Path() / os::PathFromUtf8("图2.bmp.txt"));
    std::string error;
    ASSERT_TRUE(pxengine::WritePictureNote(path, pxengine::NoteFor(picture, 0.85), {"x"}, error))
        << error;
    // 0.85 differs from the 0.7 given without a usable note, so this also shows that the note was
    // read and fits the picture.
    EXPECT_EQ(pxengine::ReadPictureNote(path, picture).similarity, 0.85);
    // Into a folder that is not there: nothing written, the reason given.
    const std::string nowhere = os::Utf8FromPath(folder.Path() / "gone" / "图2.bmp.txt");
    EXPECT_FALSE(pxengine::WritePictureNote(nowhere, pxengine::NoteFor(picture, 0.9), {}, error));
    EXPECT_EQ(error.rfind("cannot write " + nowhere + ": ", 0), 0u) << error;
    // Counts the folder's entries: just the note of the first write. A temporary file left behind,
    // or a "gone" folder made by the second write, would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
