// The note pixhound-grab writes beside a picture: read back with the picture
// as the engine loads it from the saved file, it gives the similarity the
// report chose and keeps the report's verdict for its reader.
#include "tools/pixhound-grab/GrabNote.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "os/Utf8Path.h"
#include "pxengine/PictureFile.h"
#include "pxengine/PictureNote.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/TestImages.h"
#include "tools/pixhound-grab/Bmp24File.h"
#include "tools/pixhound-grab/PictureCut.h"

namespace {

// Takes a cut through the whole chain: cut, report, save the BMP, save the note, then load both
// again. The capture holds two different buttons of one size, so the cut one has exactly one
// look-alike, and the note's similarity must lie above that look-alike's score.
TEST(GrabNoteTest, TheScanReadsTheReportsSimilarityForTheSavedPicture) {
    pxengine::Image capture = pxtest::Filled(120, 30, 0xFFD4D0C8);
    pxtest::Paste(capture, pxtest::Button(1), 5, 5);
    pxtest::Paste(capture, pxtest::Button(2), 60, 5);
    const pxengine::PixelRect cut{5, 5, 45, 21};
    const pxengine::Image picture = pxgrab::CutPicture(capture, cut);
    const pxgrab::GrabReport report = pxgrab::ReportOnCut(capture, cut, picture);

    pxtest::TempFolder folder;
    const std::string file = os::Utf8FromPath(folder.Path() / os::PathFromUtf8("图1.bmp"));
    const std::string note = pxengine::PictureNotePath(file);
    std::string error;
    ASSERT_TRUE(pxgrab::SaveBmp24(file, picture, error)) << error;
    // The 100 and 0 shift the places the note prints: the second button, at (60, 5) in the
    // capture, is named as 160,5.
    ASSERT_TRUE(pxgrab::SaveGrabNote(note, file, picture, report, 100, 0, error)) << error;

    const pxengine::PictureResult saved = pxengine::LoadPictureFile(file);
    ASSERT_TRUE(saved.picture) << saved.error;
    // The note is read against the picture loaded from disk, not the one in memory, so it must fit
    // what the BMP kept.
    const pxengine::NoteReading reading = pxengine::ReadPictureNote(note, *saved.picture);
    EXPECT_EQ(reading.status, pxengine::NoteStatus::Usable) << reading.problem;
    EXPECT_DOUBLE_EQ(reading.similarity, 0.94);

    // Binary mode keeps the line ends as written, which the checks for "\n" below depend on.
    std::ifstream in(os::PathFromUtf8(note), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_TRUE(text.starts_with("# The note of 图1.bmp, written by pixhound-grab.")) << text;
    EXPECT_NE(text.find("\n#   1 look-alike place (best 0.86 at 160,5); the scan will take only "
                        "places of 0.94 and more\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("\nsimilarity = 0.94\n")) << text;
}

}  // namespace
