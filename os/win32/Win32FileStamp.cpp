#include <windows.h>

#include "os/FileStamp.h"
#include "os/win32/OwnedHandle.h"
#include "os/win32/WideText.h"
#include "os/win32/Win32Error.h"

namespace os {
namespace {

// FILETIME counts 100 ns ticks since 1601-01-01 UTC.
constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
constexpr std::int64_t kNsPerTick = 100;

std::int64_t NsSince1970(std::int64_t ticks) {
    return (ticks - kTicksFrom1601To1970) * kNsPerTick;
}

std::uint64_t Join(DWORD high, DWORD low) {
    return (std::uint64_t{high} << 32) | std::uint64_t{low};
}

struct FileHandleDeleter {
    void operator()(HANDLE file) const { CloseHandle(file); }
};
using OwnedFile = win32::OwnedHandle<HANDLE, FileHandleDeleter>;

}  // namespace

std::optional<FileStamp> ReadFileStamp(std::string_view utf8Name, std::error_code& error) {
    // Opened for its attributes alone and shared every way, so that a writer
    // or a rename is never kept waiting; a folder opens too, to be examined.
    // The times come in 100 ns ticks; the C run-time's stat has whole
    // seconds, too coarse to tell two writes apart.
    const HANDLE opened = CreateFileW(win32::ToWide(utf8Name).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        error = win32::ErrorFromSystemCode(GetLastError());
        return std::nullopt;
    }
    const OwnedFile file(opened);
    BY_HANDLE_FILE_INFORMATION identity{};
    FILE_BASIC_INFO times{};
    if (!GetFileInformationByHandle(file.get(), &identity) ||
        !GetFileInformationByHandleEx(file.get(), FileBasicInfo, &times, sizeof times)) {
        error = win32::ErrorFromSystemCode(GetLastError());
        return std::nullopt;
    }
    error.clear();
    return FileStamp{
        static_cast<std::uintmax_t>(Join(identity.nFileSizeHigh, identity.nFileSizeLow)),
        NsSince1970(times.LastWriteTime.QuadPart), NsSince1970(times.ChangeTime.QuadPart),
        identity.dwVolumeSerialNumber, Join(identity.nFileIndexHigh, identity.nFileIndexLow)};
}

}  // namespace os
