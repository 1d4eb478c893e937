#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "os/FileStamp.h"

namespace os {

std::optional<FileStamp> ReadFileStamp(std::string_view utf8Name, std::error_code& error) {
    const std::string name(utf8Name);
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    error.clear();
    return FileStamp{static_cast<std::uintmax_t>(status.st_size),
                     std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace os
