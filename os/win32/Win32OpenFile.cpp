#include <io.h>

#include <cerrno>
#include <climits>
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

bool WriteWhole(const File& file, std::string_view bytes) {
    const int fd = _fileno(file.get());
    const __int64 start = _lseeki64(fd, 0, SEEK_END);
    if (start < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t left = bytes.size() - written;
        const int count = _write(fd, bytes.data() + written,
                                 left > INT_MAX ? INT_MAX : static_cast<unsigned>(left));
        if (count <= 0) {
            // Nothing more can be done if even this fails.
            static_cast<void>(_chsize_s(fd, start));
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace os
