#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace os {

// What tells one version of a file from another without reading it. Size and
// modification time alone miss a file replaced by another of the same size
// whose time was kept (an archive unpacked over it, a copy that keeps
// times): the file's identity and the time of its last change, which no
// ordinary tool sets back, tell those too.
struct FileStamp {
    std::uintmax_t sizeBytes = 0;
    std::int64_t modifiedNs = 0;  // last modification, since 1970-01-01 UTC
    std::int64_t changedNs = 0;   // last change of contents, name or attributes
    std::uint64_t volumeId = 0;   // the volume (device) that holds the file
    std::uint64_t fileId = 0;     // the file on that volume (inode, file index)

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file named by UTF-8 text; nullopt when it cannot be
// examined, with `error` saying why.
std::optional<FileStamp> ReadFileStamp(std::string_view utf8Name, std::error_code& error);

}  // namespace os
