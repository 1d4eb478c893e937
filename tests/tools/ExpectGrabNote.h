#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pxengine/PictureFile.h"
#include "pxengine/PictureNote.h"

namespace pxtest {

// pixhound-grab's report `output` ends in `verdict` and names the note of
// `pictureFile`, which holds `similarity` for the picture as saved.
inline void ExpectVerdictAndNote(const std::string& output, const std::string& verdict,
                                 const std::string& pictureFile, double similarity) {
    const std::string note = pxengine::PictureNotePath(pictureFile);
    EXPECT_TRUE(output.ends_with("\n" + verdict + "\nnote: " + note + "\n")) << output;
    const pxengine::PictureResult saved = pxengine::LoadPictureFile(pictureFile);
    ASSERT_TRUE(saved.picture) << saved.error;
    const pxengine::NoteReading reading = pxengine::ReadPictureNote(note, *saved.picture);
    EXPECT_EQ(reading.status, pxengine::NoteStatus::Usable) << reading.problem;
    EXPECT_DOUBLE_EQ(reading.similarity, similarity);
}

}  // namespace pxtest
