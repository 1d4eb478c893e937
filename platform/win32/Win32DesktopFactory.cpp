/*
 * Supplies the Windows implementation of CreateDesktop, a Win32Desktop behind the Desktop
 * interface.
 */
#include "platform/DesktopFactory.h"
#include "platform/win32/Win32Desktop.h"

namespace platform {

std::unique_ptr<Desktop> CreateDesktop() {
    return std::make_unique<win32::Win32Desktop>();
}

}  // namespace platform
