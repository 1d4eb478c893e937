/*
 * Opens an X connection and hands its ownership to the new X11Desktop.
 */
#include "platform/DesktopFactory.h"
#include "platform/x11/X11Desktop.h"

namespace platform {

std::unique_ptr<Desktop> CreateDesktop() {
    return std::make_unique<x11::X11Desktop>(x11::XcbConnection::Open());
}

}  // namespace platform
