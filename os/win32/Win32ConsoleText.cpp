#include <io.h>
#include <windows.h>

#include "os/ConsoleText.h"
#include "os/win32/WideText.h"

namespace os {

// Deliberate: a console is given UTF-16 and its code page left as it is.
// Setting the code page to UTF-8 would outlast the program in the user's
// console window.
void WriteText(std::FILE* stream, const std::string& utf8) {
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        std::fputs(utf8.c_str(), stream);
        return;
    }
    // What the stream holds goes first, so that the console shows the
    // program's text in the order it was written.
    std::fflush(stream);
    const std::wstring wide = win32::ToWide(utf8);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

}  // namespace os
