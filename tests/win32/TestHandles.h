#pragma once

#include "ui/win32/OwnedHandle.h"

// Handles the tests own beside those the dialog layer owns.
struct MemoryDcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ScreenDcDeleter {
    void operator()(HDC dc) const { ReleaseDC(nullptr, dc); }
};
using OwnedMemoryDc = ui::win32::OwnedHandle<HDC, MemoryDcDeleter>;
using OwnedScreenDc = ui::win32::OwnedHandle<HDC, ScreenDcDeleter>;
using OwnedBitmap = ui::win32::OwnedHandle<HBITMAP, ui::win32::GdiObjectDeleter>;
