/*
 * Sends a key's press and release in one SendInput call, so no other input can come between the
 * two events.
 */
#include "tests/win32/SendKey.h"

#include <array>

namespace win32test {

bool TapKey(WORD virtualKey) {
    std::array<INPUT, 2> inputs = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

}  // namespace win32test
