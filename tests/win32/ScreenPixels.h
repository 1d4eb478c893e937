#pragma once

#include <cstdint>
#include <vector>

#include "ui/win32/Win32Api.h"

// Pixels of a part of the screen, as the display shows them.
struct ScreenPixels {
    int widthPx = 0;
    int heightPx = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom

    // What a window shows on screen now; empty when the screen cannot be
    // read.
    static ScreenPixels OfWindow(HWND window);
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * widthPx + x)];
    }
    friend bool operator==(const ScreenPixels&, const ScreenPixels&) = default;
};
