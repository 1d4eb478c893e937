#include "tools/pixhound-drive/TargetPlacement.h"

namespace drive {
namespace {

constexpr int kGapPx = 8;

}  // namespace

std::optional<QPoint> PlaceBeside(const QRect& frame, const QRect& client, QSize size,
                                  QSize screen) {
    const QSize outer = size + frame.size() - client.size();
    const int right = frame.right() + 1 + kGapPx;
    const int left = frame.left() - kGapPx - outer.width();
    const int below = frame.bottom() + 1 + kGapPx;
    if (right + outer.width() <= screen.width()) {
        return QPoint(right, frame.top());
    }
    if (left >= 0) {
        return QPoint(left, frame.top());
    }
    if (below + outer.height() <= screen.height()) {
        return QPoint(frame.left(), below);
    }
    return std::nullopt;
}

}  // namespace drive
