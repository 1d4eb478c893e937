#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace os {

struct CloseFile {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

enum class FileMode {
    Read,      // the file must exist
    Append,    // created when missing; every write goes to the end
    Truncate,  // created when missing, emptied when present
};

namespace detail {
class FileKindCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int) const override { return "not a regular file"; }
};
}  // namespace detail

// The error of a name that is there but is no regular file: a folder, a
// FIFO, a device, a socket.
inline std::error_code NotRegularFile() {
    static const detail::FileKindCategory category;
    return {1, category};
}

// Opens the file named by UTF-8 text in binary mode, so bytes go in and out
// unchanged. Null when it cannot be opened, with `error` saying why.
// Deliberate: only a regular file opens, and opening never waits: a FIFO would wait for
// its other end and a device may never end, so whatever else bears the name
// is refused with NotRegularFile(), judged on what was opened, so that
// nothing can be put in its place between a look and the open.
File OpenFile(std::string_view utf8Name, FileMode mode, std::error_code& error);

// The size of an open file in bytes; nullopt when the system cannot tell.
std::optional<std::uintmax_t> FileSizeBytes(const File& file);

// Writes all of `bytes` at the end of a file opened to append or truncate,
// past the stream's buffer, which must hold nothing. When they do not all go
// in (the disk is full), the file is cut back to its length before, so that
// it never ends in a part of them; false then.
bool WriteWhole(const File& file, std::string_view bytes);

}  // namespace os
