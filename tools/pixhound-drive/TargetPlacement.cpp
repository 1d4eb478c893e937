/*
 * Tries three spots beside the dialog in a fixed order and returns the first that fits, each test
 * checking the screen edge on that side.
 */
#include "tools/pixhound-drive/TargetPlacement.h"

namespace drive {
namespace {

constexpr int kGapPx = 8;

}  // namespace

std::optional<ScreenPoint> PlaceBeside(const ScreenRect& frame, const ScreenRect& client,
                                       int widthPx, int heightPx, const ScreenRect& screen) {
    // A dialog 410 wide outside and 400 inside adds 10, so a target 300 wide inside needs 310.
    const int outerWidthPx = widthPx + frame.width - client.width;
    const int outerHeightPx = heightPx + frame.height - client.height;
    const int right = frame.Right() + kGapPx;
    const int left = frame.left - kGapPx - outerWidthPx;
    const int below = frame.Bottom() + kGapPx;
    if (right + outerWidthPx <= screen.Right()) {
        return ScreenPoint{right, frame.top};
    }
    if (left >= screen.left) {
        return ScreenPoint{left, frame.top};
    }
    if (below + outerHeightPx <= screen.Bottom()) {
        return ScreenPoint{frame.left, below};
    }
    return std::nullopt;
}

}  // namespace drive
