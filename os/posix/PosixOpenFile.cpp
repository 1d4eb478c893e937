#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "os/OpenFile.h"

namespace os {

namespace {

std::error_code OpenError(int code) {
    // A folder opened to write, and a FIFO without a reader or a socket
    // opened without waiting, fail before the kind can be looked at.
    if (code == EISDIR || code == ENXIO) {
        return NotRegularFile();
    }
    return {code, std::generic_category()};
}

// A descriptor until a stream takes it.
struct Descriptor {
    explicit Descriptor(int descriptor) : fd(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
};

}  // namespace

File OpenFile(std::string_view utf8Name, FileMode mode, std::error_code& error) {
    // POSIX names are bytes, and pixhound's are UTF-8 already.
    const std::string name(utf8Name);
    const int access = mode == FileMode::Read     ? O_RDONLY
                       : mode == FileMode::Append ? O_WRONLY | O_CREAT | O_APPEND
                                                  : O_WRONLY | O_CREAT | O_TRUNC;
    Descriptor opened(::open(name.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (opened.fd < 0) {
        error = OpenError(errno);
        return nullptr;
    }
    struct stat status {};
    if (::fstat(opened.fd, &status) != 0) {
        error = std::error_code(errno, std::generic_category());
        return nullptr;
    }
    if (!S_ISREG(status.st_mode)) {
        error = NotRegularFile();
        return nullptr;
    }
    // A regular file never waits anyway; the stream gets the ordinary flags.
    ::fcntl(opened.fd, F_SETFL, ::fcntl(opened.fd, F_GETFL) & ~O_NONBLOCK);
    const char* modeText = mode == FileMode::Read ? "rb" : mode == FileMode::Append ? "ab" : "wb";
    File file(::fdopen(opened.fd, modeText));
    if (!file) {
        error = std::error_code(errno, std::generic_category());
        return nullptr;
    }
    // The stream closes it now.
    opened.fd = -1;
    error.clear();
    return file;
}

std::optional<std::uintmax_t> FileSizeBytes(const File& file) {
    struct stat status {};
    if (::fstat(fileno(file.get()), &status) != 0 || status.st_size < 0) {
        return std::nullopt;
    }
    return static_cast<std::uintmax_t>(status.st_size);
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
