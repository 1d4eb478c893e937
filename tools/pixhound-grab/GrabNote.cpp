/*
 * Writes the note that goes with a grabbed picture. The similarity and the verdict in the comments
 * come from the same report, so the text explains the number beside it.
 */
#include "tools/pixhound-grab/GrabNote.h"

#include <vector>

#include "os/Utf8Path.h"
#include "pxengine/PictureNote.h"

namespace pxgrab {

bool SaveGrabNote(const std::string& notePath, const std::string& pictureFile,
                  const pxengine::Image& picture, const GrabReport& report, int originX,
                  int originY, std::string& error) {
    // Only the file name goes into the text, without its folder. The way through a path and back
    // keeps names beyond ASCII as UTF-8.
    const std::string name = os::Utf8FromPath(os::PathFromUtf8(pictureFile).filename());
    std::vector<std::string> comments = {
        "The note of " + name + ", written by pixhound-grab. A scan takes only places",
        "where at least this share of the picture's pixels matches (similarity);",
        "you may change it. size and checksum name the picture: cut it again and",
        "the note is written anew; a note of another picture is not used.",
        "What pixhound-grab saw in the capture:"};
    for (const std::string& line : VerdictLines(report, originX, originY)) {
        // Indented to set the verdict apart from the fixed text above.
        comments.push_back("  " + line);
    }
    return pxengine::WritePictureNote(notePath, pxengine::NoteFor(picture, Similarity(report)),
                                      comments, error);
}

}  // namespace pxgrab
