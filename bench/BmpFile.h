#pragma once

#include <string>

#include "pxengine/Image.h"

namespace pxbench {

// Writes `image` as a 24-bit BMP file; false when the file cannot be written.
bool WriteBmpFile(const std::string& path, const pxengine::Image& image);

}  // namespace pxbench
