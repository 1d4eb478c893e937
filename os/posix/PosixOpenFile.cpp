#include <unistd.h>

#include <cerrno>
#include <string>

#include "os/OpenFile.h"

namespace os {

File OpenFile(std::string_view utf8Name, FileMode mode, std::error_code& error) {
    // POSIX names are bytes, and pixhound's are UTF-8 already.
    const std::string name(utf8Name);
    const char* modeText = mode == FileMode::Read ? "rb" : mode == FileMode::Append ? "ab" : "wb";
    File file(std::fopen(name.c_str(), modeText));
    error = file ? std::error_code() : std::error_code(errno, std::generic_category());
    return file;
}

bool WriteWhole(const File& file, std::string_view bytes) {
    const int fd = fileno(file.get());
    const off_t start = lseek(fd, 0, SEEK_END);
    if (start < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // Nothing more can be done if even this fails.
            static_cast<void>(ftruncate(fd, start));
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace os
