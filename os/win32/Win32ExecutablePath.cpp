#include <windows.h>

#include <string>

#include "os/ExecutablePath.h"
#include "os/win32/WideText.h"

namespace os {

std::string ExecutablePath() {
    // The call cuts a path that does not fit and says so only by filling the
    // buffer; a longer buffer is tried until the path fits (long paths reach
    // 32,767 characters).
    for (DWORD capacity = MAX_PATH; capacity <= 32768; capacity *= 2) {
        std::wstring path(capacity, L'\0');
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), capacity);
        if (length == 0) return {};
        if (length < capacity) {
            path.resize(length);
            return win32::ToUtf8(path);
        }
    }
    return {};
}

}  // namespace os
