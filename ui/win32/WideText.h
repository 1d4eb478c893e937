#pragma once

#include "os/win32/WideText.h"

namespace ui::win32 {

// The dialog layer converts its texts as the OS services do.
using os::win32::ToUtf8;
using os::win32::ToWide;

}  // namespace ui::win32
