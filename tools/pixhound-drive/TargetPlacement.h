#pragma once

#include <optional>

#include "tools/pixhound-drive/ScreenGeometry.h"

namespace drive {

// Where a window whose inside is `widthPx` x `heightPx` fits on the screen
// beside the dialog, whose frame is `frame` around its inside `client`:
// right of it, else left, else below, with room for a frame like the
// dialog's. The point is where the new window's frame goes; nullopt when it
// fits nowhere.
std::optional<ScreenPoint> PlaceBeside(const ScreenRect& frame, const ScreenRect& client,
                                       int widthPx, int heightPx, const ScreenRect& screen);

}  // namespace drive
