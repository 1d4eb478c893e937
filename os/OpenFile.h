#pragma once

#include <cstdio>
#include <memory>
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

// Opens the file named by UTF-8 text in binary mode, so bytes go in and out
// unchanged. Null when it cannot be opened, with `error` saying why.
File OpenFile(std::string_view utf8Name, FileMode mode, std::error_code& error);

// Writes all of `bytes` at the end of a file opened to append or truncate,
// past the stream's buffer, which must hold nothing. When they do not all go
// in (the disk is full), the file is cut back to its length before, so that
// it never ends in a part of them; false then.
bool WriteWhole(const File& file, std::string_view bytes);

}  // namespace os
