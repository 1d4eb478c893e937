#include <cerrno>
#include <cstdio>

#include "os/OpenFile.h"
#include "os/win32/WideText.h"

namespace os {

File OpenFile(std::string_view utf8Name, FileMode mode, std::error_code& error) {
    // The narrow fopen reads names in the ANSI code page; the wide one takes
    // every name whatever the system's locale.
    const wchar_t* modeText = mode == FileMode::Read     ? L"rb"
                              : mode == FileMode::Append ? L"ab"
                                                         : L"wb";
    File file(_wfopen(win32::ToWide(utf8Name).c_str(), modeText));
    error = file ? std::error_code() : std::error_code(errno, std::generic_category());
    return file;
}

}  // namespace os
