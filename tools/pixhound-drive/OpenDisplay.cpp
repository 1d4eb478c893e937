/*
 * Opens the X connection and turns a null result into a DriveError, so callers may dereference the
 * pointer unchecked.
 */
#include "tools/pixhound-drive/OpenDisplay.h"

#include "tools/pixhound-drive/DriveError.h"

namespace drive {

std::unique_ptr<platform::x11::XcbConnection> OpenDisplay() {
    auto connection = platform::x11::XcbConnection::Open();
    if (!connection) {
        throw DriveError("cannot open the X display (DISPLAY is not set or not reachable)");
    }
    return connection;
}

}  // namespace drive
