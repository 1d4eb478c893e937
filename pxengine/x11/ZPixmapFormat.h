#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "pxengine/Image.h"

namespace pxengine::x11 {

// How the server lays out the pixels of a ZPixmap image of the root window:
// 24 or 32 bits a pixel, each colour an 8-bit field of the pixel value, the
// value stored least or most significant byte first.
class ZPixmapFormat {
public:
    // Nullopt for layouts that do not carry 8 bits per colour.
    static std::optional<ZPixmapFormat> Make(int bitsPerPixel, int scanlinePadBits,
                                             bool mostSignificantFirst, std::uint32_t redMask,
                                             std::uint32_t greenMask, std::uint32_t blueMask);
    // The layout of the screen's root depth and visual as the server reports it.
    static std::optional<ZPixmapFormat> ForScreen(const xcb_setup_t& setup,
                                                  const xcb_screen_t& screen);

    std::size_t RowBytes(int widthPx) const;
    std::size_t ImageBytes(int widthPx, int heightPx) const;
    // Fills `image` from the server's data, reusing its buffer; alpha is opaque.
    void ToImage(const std::uint8_t* data, int widthPx, int heightPx, Image& image) const;

private:
    ZPixmapFormat() = default;
    std::uint32_t PixelValue(const std::uint8_t* pixel) const;

    int m_bytesPerPixel = 4;
    int m_scanlinePadBits = 32;
    bool m_mostSignificantFirst = false;
    int m_redShift = 16;
    int m_greenShift = 8;
    int m_blueShift = 0;
};

}  // namespace pxengine::x11
