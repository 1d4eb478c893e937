#pragma once

#include <optional>
#include <string>

#include "pxengine/PictureDecoder.h"
#include "pxengine/PictureHeader.h"

namespace pxengine {

// Reads and decodes the picture file at `path`; a file that cannot be read
// gives an error naming the reason. Only a regular file is read, and only
// after its size and its headers have shown it to be a BMP or PNG picture
// within the limits (PictureDecoder.h): anything else costs a few bytes'
// reading, however large the file.
PictureResult LoadPictureFile(const std::string& path);

// The size the headers of the picture file at `path` give, from its first
// bytes alone; nullopt when it cannot be opened or they are no BMP or PNG
// headers.
std::optional<PictureSize> ReadPictureFileSize(const std::string& path);

}  // namespace pxengine
