/*
 * Opens a separate connection for each X11GlobalKey, which then owns it.
 */
#include "platform/GlobalKeyFactory.h"
#include "platform/x11/X11GlobalKey.h"

namespace platform {

std::unique_ptr<GlobalKey> CreateGlobalKey() {
    return std::make_unique<x11::X11GlobalKey>(x11::XcbConnection::Open());
}

}  // namespace platform
