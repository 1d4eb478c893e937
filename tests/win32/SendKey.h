#pragma once

#include <windows.h>

namespace win32test {

// Presses and releases a key through SendInput, as the user's keyboard
// would; false when the system took fewer than both events.
bool TapKey(WORD virtualKey);

}  // namespace win32test
