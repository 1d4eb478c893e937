#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace drive {

// Where a window whose inside is `size` fits on the screen beside the
// dialog, whose window manager frame is `frame` around its inside `client`:
// right of it, else left, else below, with room for a frame like the
// dialog's. The point is where the new window's frame goes; nullopt when it
// fits nowhere.
std::optional<QPoint> PlaceBeside(const QRect& frame, const QRect& client, QSize size,
                                  QSize screen);

}  // namespace drive
