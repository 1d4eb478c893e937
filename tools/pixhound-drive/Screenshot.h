#pragma once

#include <filesystem>

#include "tools/pixhound-drive/ScreenGeometry.h"

namespace drive {

// Saves what the screen shows in `area`, clipped to the screen, as a PNG
// file: on X11 through Qt with a palette (Screenshot.cpp), on Windows
// through stb (ScreenshotWin32.cpp). Throws DriveError when it cannot.
void SaveScreenshot(const ScreenRect& area, const std::filesystem::path& file);

}  // namespace drive
