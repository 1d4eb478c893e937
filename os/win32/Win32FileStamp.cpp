#include <windows.h>

#include "os/FileStamp.h"
#include "os/win32/WideText.h"
#include "os/win32/Win32Error.h"

namespace os {
namespace {

// FILETIME counts 100 ns ticks since 1601-01-01 UTC.
constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
constexpr std::int64_t kNsPerTick = 100;

}  // namespace

std::optional<FileStamp> ReadFileStamp(std::string_view utf8Name, std::error_code& error) {
    // The attributes carry the modification time in 100 ns ticks; the C
    // run-time's stat has whole seconds, too coarse to tell two writes apart.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(win32::ToWide(utf8Name).c_str(), GetFileExInfoStandard, &data)) {
        error = win32::ErrorFromSystemCode(GetLastError());
        return std::nullopt;
    }
    error.clear();
    const std::uint64_t sizeBytes =
        (std::uint64_t{data.nFileSizeHigh} << 32) | std::uint64_t{data.nFileSizeLow};
    const std::uint64_t ticks = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                std::uint64_t{data.ftLastWriteTime.dwLowDateTime};
    return FileStamp{static_cast<std::uintmax_t>(sizeBytes),
                     (static_cast<std::int64_t>(ticks) - kTicksFrom1601To1970) * kNsPerTick};
}

}  // namespace os
