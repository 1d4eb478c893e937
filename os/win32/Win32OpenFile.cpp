/*
 * Opens regular files through a chain of owners: a Windows handle is made first and checked to be
 * a disk file, then wrapped in a C run-time descriptor and that in a stream. A step that fails
 * releases what the earlier ones hold, sets the error and returns null. The size query and the
 * whole write work on the stream's descriptor, beneath its buffer.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "os/OpenFile.h"
#include "os/win32/OwnedHandle.h"
#include "os/win32/WideText.h"
#include "os/win32/Win32Error.h"

namespace os {

File OpenFile(std::string_view utf8Name, FileMode mode, std::error_code& error) {
    // The wide call takes every name whatever the system's locale. Shared
    // as the C run-time's fopen shares; a folder opens too (backup
    // semantics), to be refused below like a device.
    const std::wstring name = win32::ToWide(utf8Name);
    const DWORD access = mode == FileMode::Read ? GENERIC_READ : GENERIC_WRITE;
    const DWORD disposition = mode == FileMode::Read     ? OPEN_EXISTING
                              : mode == FileMode::Append ? OPEN_ALWAYS
                                                         : CREATE_ALWAYS;
    const HANDLE opened =
        CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        // Taken before GetFileAttributesW, which can overwrite the last error.
        const DWORD code = GetLastError();
        // A folder refuses to be created over or written (access denied, or
        // under Wine "file exists").
        const DWORD attributes = GetFileAttributesW(name.c_str());
        error =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                ? NotRegularFile()
                : win32::ErrorFromSystemCode(code);
        return nullptr;
    }
    win32::OwnedKernelHandle handle(opened);
    BY_HANDLE_FILE_INFORMATION information{};
    // A device such as NUL may open without error but is not FILE_TYPE_DISK. A failed information
    // query is reported as not regular too.
    if (GetFileType(handle.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        error = NotRegularFile();
        return nullptr;
    }
    const int flags = mode == FileMode::Read     ? _O_RDONLY | _O_BINARY
                      : mode == FileMode::Append ? _O_WRONLY | _O_APPEND | _O_BINARY
                                                 : _O_WRONLY | _O_BINARY;
    // On failure the Windows handle still belongs to `handle`, which closes it on return.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle.get()), flags);
    if (descriptor < 0) {
        error = std::error_code(errno, std::generic_category());
        return nullptr;
    }
    // The descriptor owns the handle now, and the stream the descriptor.
    static_cast<void>(handle.release());
    const wchar_t* modeText = mode == FileMode::Read     ? L"rb"
                              : mode == FileMode::Append ? L"ab"
                                                         : L"wb";
    File file(_wfdopen(descriptor, modeText));
    if (!file) {
        error = std::error_code(errno, std::generic_category());
        // This closes the Windows handle as well, since the descriptor owns it by now.
        _close(descriptor);
        return nullptr;
    }
    error.clear();
    return file;
}

std::optional<std::uintmax_t> FileSizeBytes(const File& file) {
    const __int64 size = _filelengthi64(_fileno(file.get()));
    if (size < 0) {
        return std::nullopt;
    }
    return static_cast<std::uintmax_t>(size);
}

// Appends at the file's end, straight through the descriptor, so text still in the stream's buffer
// is not part of it. When a write fails midway the file is cut back to its former length: with 100
// bytes there at first and 40 more written before the failure, it is set to 100 again.
bool WriteWhole(const File& file, std::string_view bytes) {
    const int fd = _fileno(file.get());
    const __int64 start = _lseeki64(fd, 0, SEEK_END);
    if (start < 0) {
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t left = bytes.size() - written;
        // _write returns its count as an int, so one call is given at most INT_MAX bytes. It may
        // take fewer than asked, and the loop goes on from there.
        const int count = _write(fd, bytes.data() + written,
                                 left > INT_MAX ? INT_MAX : static_cast<unsigned>(left));
        if (count <= 0) {
            // Nothing more can be done if even this fails.
            static_cast<void>(_chsize_s(fd, start));
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace os
