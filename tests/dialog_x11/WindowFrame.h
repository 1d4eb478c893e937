#pragma once

#include <QRect>
#include <cstdint>
#include <optional>
#include <string>

namespace dialogx11 {

// Where a top-level window lies on the screen together with the frame a
// window manager put around it, borders included: the window's ancestor just
// below the root, or the window itself when no manager framed it. Asked of
// the X server, which knows the frame as it is; nullopt when the window is
// gone.
std::optional<QRect> FrameOnScreen(const std::string& display, std::uint32_t window);

}  // namespace dialogx11
