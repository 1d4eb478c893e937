/*
 * Copies a window's rectangle from the screen into a 32-bit bitmap and returns the pixels as a
 * vector. The source is the screen itself, so whatever covers the window is in the picture too.
 */
#include "tests/win32/ScreenPixels.h"

#include "tests/win32/TestHandles.h"

ScreenPixels ScreenPixels::OfWindow(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    ScreenPixels shot;
    shot.widthPx = rect.right - rect.left;
    shot.heightPx = rect.bottom - rect.top;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.widthPx;
    info.bmiHeader.biHeight = -shot.heightPx;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const OwnedScreenDc screen(GetDC(nullptr));
    const OwnedMemoryDc memory(CreateCompatibleDC(screen.get()));
    const OwnedBitmap bitmap(
        CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const HGDIOBJ previous = SelectObject(memory.get(), bitmap.get());
    // Without a display Wine copies nothing and says so only here.
    const BOOL copied = BitBlt(memory.get(), 0, 0, shot.widthPx, shot.heightPx, screen.get(),
                               rect.left, rect.top, SRCCOPY);
    // GDI may batch drawing calls, so the copy is flushed before the bitmap's memory is read
    // directly through bits.
    GdiFlush();
    SelectObject(memory.get(), previous);
    if (!copied) return {};
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // Rows of 32-bit pixels carry no padding, so the whole picture is one run: 40 by 30 pixels
    // give 1200 values.
    shot.pixels.assign(first, first + shot.widthPx * shot.heightPx);
    // The display leaves the fourth byte undefined.
    for (std::uint32_t& pixel : shot.pixels) pixel &= 0xFFFFFF;
    return shot;
}
