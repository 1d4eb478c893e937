#pragma once

#include <QRect>
#include <cstdint>
#include <filesystem>
#include <string>

#include "pxengine/Image.h"

namespace dialogx11 {

// Writes `picture` as a BMP file, replaced whole, never seen half-written.
void WriteBmpFile(const std::filesystem::path& file, const pxengine::Image& picture);

// Writes `picture` as the BMP file `name` into the task folder (pictures1,
// pictures2 or pictures3) beside the running test program, where the dialog
// looks for the task's pictures; gives the file's path. The file is
// replaced whole, never seen half-written.
std::string WriteTaskPicture(const std::string& taskFolder, const std::string& name,
                             const pxengine::Image& picture);

// The file `name` of task one's folder (pictures1) beside the running test
// program; the folder is made when missing.
std::filesystem::path FirstTaskFile(const std::string& name);

// Removes the note of task one's 图1.bmp, if there is one: the task folders
// are shared by every test of these programs.
void RemoveFirstPictureNote();

// The user's cut of `part` of `window`'s client area with pixhound-grab, as
// task one's 图1.bmp with the note pixhound-grab writes beside it; `said` is
// what pixhound-grab printed. A fatal failure when it fails or writes no
// note.
void GrabFirstPicture(std::uint32_t window, const QRect& part, std::string& said);

}  // namespace dialogx11
