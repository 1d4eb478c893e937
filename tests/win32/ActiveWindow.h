#pragma once

#include "os/win32/OwnedHandle.h"

namespace win32test {

// Another program's window, made active on the calling thread, which serves
// it; null if it could not be made.
os::win32::OwnedWindow ActiveOtherWindow();

}  // namespace win32test
