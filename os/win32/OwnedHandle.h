#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace os::win32 {

// A Windows handle the holder owns and releases once, the way its kind is
// released.
template <class Handle, class Deleter>
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter>;

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct MemoryDcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
// The screen's device context, as GetDC(nullptr) lends it.
struct ScreenDcDeleter {
    void operator()(HDC dc) const { ReleaseDC(nullptr, dc); }
};
struct KernelHandleDeleter {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct WindowDeleter {
    void operator()(HWND window) const { DestroyWindow(window); }
};
struct ModuleDeleter {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

using OwnedMemoryDc = OwnedHandle<HDC, MemoryDcDeleter>;
using OwnedScreenDc = OwnedHandle<HDC, ScreenDcDeleter>;
using OwnedBitmap = OwnedHandle<HBITMAP, GdiObjectDeleter>;
using OwnedWindow = OwnedHandle<HWND, WindowDeleter>;
using OwnedModule = OwnedHandle<HMODULE, ModuleDeleter>;
// A file, a process or any handle CloseHandle releases; never
// INVALID_HANDLE_VALUE.
using OwnedKernelHandle = OwnedHandle<HANDLE, KernelHandleDeleter>;

}  // namespace os::win32
