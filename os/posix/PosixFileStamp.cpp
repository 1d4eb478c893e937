/*
 * Fills the stamp from a single stat call, which follows symbolic links, so they stand for their
 * target.
 */
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "os/FileStamp.h"

namespace os {
namespace {

std::int64_t Nanoseconds(const timespec& time) {
    // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FileStamp> ReadFileStamp(std::string_view utf8Name, std::error_code& error) {
    // stat needs a terminated string, which a string_view does not promise.
    const std::string name(utf8Name);
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        error = std::error_code(errno, std::generic_category());
        return std::nullopt;
    }
    error.clear();
    return FileStamp{static_cast<std::uintmax_t>(status.st_size), Nanoseconds(status.st_mtim),
                     Nanoseconds(status.st_ctim), static_cast<std::uint64_t>(status.st_dev),
                     static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace os
