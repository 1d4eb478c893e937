#pragma once

#include <QRect>

#include <filesystem>

namespace drive {

// Saves what the screen of $DISPLAY shows in `area`, clipped to the screen,
// as a PNG file. Throws DriveError when it cannot.
void SaveScreenshot(const QRect& area, const std::filesystem::path& file);

}  // namespace drive
