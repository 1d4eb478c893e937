#pragma once

#include <windows.h>

namespace os::win32 {

// Puts 32-bit pixels (B, G, R and an unused byte), rows top to bottom as
// the engine stores them, on a device context with their top-left corner at
// (x, y).
inline void DrawTopDownPixels(HDC dc, int x, int y, int widthPx, int heightPx, const void* pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = widthPx;
    info.bmiHeader.biHeight = -heightPx;  // negative: the first row is the top one
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(widthPx), static_cast<DWORD>(heightPx), 0, 0, 0,
                      static_cast<UINT>(heightPx), pixels, &info, DIB_RGB_COLORS);
}

}  // namespace os::win32
