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

}  // namespace os
