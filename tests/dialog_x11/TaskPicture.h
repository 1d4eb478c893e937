#pragma once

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

}  // namespace dialogx11
