#pragma once

#include <string>

#include "pxengine/Image.h"
#include "tools/pixhound-grab/GrabReport.h"

namespace pxgrab {

// Writes the note of `picture`, saved as `pictureFile`, to `notePath`: the
// similarity the report chose, and as comments what the note is for and the
// report's verdict. Whole or not at all; false with `error` saying why.
bool SaveGrabNote(const std::string& notePath, const std::string& pictureFile,
                  const pxengine::Image& picture, const GrabReport& report, int originX,
                  int originY, std::string& error);

}  // namespace pxgrab
