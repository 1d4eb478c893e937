#pragma once

#include <string>

#include "pxengine/PictureDecoder.h"

namespace pxengine {

// Reads and decodes the picture file at `path`; a file that cannot be read
// gives an error naming the reason.
PictureResult LoadPictureFile(const std::string& path);

}  // namespace pxengine
