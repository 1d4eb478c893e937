#pragma once

#include <memory>

#include "platform/x11/xcb/XcbConnection.h"

namespace drive {

// A connection to the X server of $DISPLAY; throws DriveError without one.
std::unique_ptr<platform::x11::XcbConnection> OpenDisplay();

}  // namespace drive
