/*
 * Supplies the Windows implementation of CreateGlobalKey; the new object holds no key yet.
 */
#include "platform/GlobalKeyFactory.h"
#include "platform/win32/Win32GlobalKey.h"

namespace platform {

std::unique_ptr<GlobalKey> CreateGlobalKey() {
    return std::make_unique<win32::Win32GlobalKey>();
}

}  // namespace platform
