#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace os {

// What tells one version of a file from another without reading it.
struct FileStamp {
    std::uintmax_t sizeBytes = 0;
    std::int64_t modifiedNs = 0;  // last modification, since 1970-01-01 UTC

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file named by UTF-8 text; nullopt when it cannot be
// examined, with `error` saying why.
std::optional<FileStamp> ReadFileStamp(std::string_view utf8Name, std::error_code& error);

}  // namespace os
