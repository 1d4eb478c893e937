/*
 * Turns the raw bytes of an X server image into the engine's 32-bit opaque pixels. ForScreen takes
 * the pixel size and row padding from the pixmap format of the root depth and the colour masks
 * from the root visual, and Make checks them and reduces each mask to a shift. A format that
 * passes Make gives the other methods a pad they can divide by and shifts they can use unchecked.
 * ToImage steps through the rows by RowBytes, which is also what ImageBytes multiplies by the
 * height.
 */
#include "pxengine/x11/ZPixmapFormat.h"

#include <bit>
#include <cstring>

namespace pxengine::x11 {
namespace {

// The shift of an 8-bit colour field, or -1 if the mask is not one.
int ByteFieldShift(std::uint32_t mask) {
    // countr_zero of 0 is 32, and shifting a 32-bit value by 32 is undefined, so an empty mask
    // leaves before the shift.
    if (mask == 0) {
        return -1;
    }
    int shift = std::countr_zero(mask);
    // Mask 0x0000FF00 has 8 trailing zeros and leaves 0xFF, so the shift is 8; a 10-bit field such
    // as 0x3FF00000 leaves 0x3FF and is refused.
    return (mask >> shift) == 0xFFu ? shift : -1;
}

}  // namespace

std::optional<ZPixmapFormat> ZPixmapFormat::Make(int bitsPerPixel, int scanlinePadBits,
                                                 bool mostSignificantFirst, std::uint32_t redMask,
                                                 std::uint32_t greenMask, std::uint32_t blueMask) {
    ZPixmapFormat format;
    format.m_redShift = ByteFieldShift(redMask);
    format.m_greenShift = ByteFieldShift(greenMask);
    format.m_blueShift = ByteFieldShift(blueMask);
    // RowBytes divides by the pad and counts on whole bytes, hence a positive multiple of 8.
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || scanlinePadBits <= 0 ||
        scanlinePadBits % 8 != 0 || format.m_redShift < 0 || format.m_greenShift < 0 ||
        format.m_blueShift < 0) {
        return std::nullopt;
    }
    format.m_bytesPerPixel = bitsPerPixel / 8;
    format.m_scanlinePadBits = scanlinePadBits;
    format.m_mostSignificantFirst = mostSignificantFirst;
    return format;
}

std::optional<ZPixmapFormat> ZPixmapFormat::ForScreen(const xcb_setup_t& setup,
                                                      const xcb_screen_t& screen) {
    const xcb_format_t* pixmapFormat = nullptr;
    for (auto formats = xcb_setup_pixmap_formats_iterator(&setup); formats.rem > 0;
         xcb_format_next(&formats)) {
        if (formats.data->depth == screen.root_depth) {
            pixmapFormat = formats.data;
        }
    }
    const xcb_visualtype_t* visual = nullptr;
    // The break below leaves only the inner loop; the test of `visual` here ends the outer one.
    for (auto depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0 && !visual;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
             xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen.root_visual) {
                visual = visuals.data;
                break;
            }
        }
    }
    if (pixmapFormat == nullptr || visual == nullptr) {
        return std::nullopt;
    }
    return Make(pixmapFormat->bits_per_pixel, pixmapFormat->scanline_pad,
                setup.image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST, visual->red_mask,
                visual->green_mask, visual->blue_mask);
}

// Rounds the row up to the next multiple of the pad: 5 pixels of 24 bits are 120 bits, which a pad
// of 32 makes 128, so 16 bytes, the last one unused.
std::size_t ZPixmapFormat::RowBytes(int widthPx) const {
    const std::size_t bits = static_cast<std::size_t>(widthPx) * m_bytesPerPixel * 8;
    const std::size_t pad = static_cast<std::size_t>(m_scanlinePadBits);
    return (bits + pad - 1) / pad * pad / 8;
}

std::size_t ZPixmapFormat::ImageBytes(int widthPx, int heightPx) const {
    return RowBytes(widthPx) * static_cast<std::size_t>(heightPx);
}

std::uint32_t ZPixmapFormat::PixelValue(const std::uint8_t* pixel) const {
    std::uint32_t value = 0;
    for (int index = 0; index < m_bytesPerPixel; ++index) {
        // Takes the most significant byte first in either order: the bytes 33 22 11 (hex), stored
        // least significant first, give 0x112233.
        const int byte = m_mostSignificantFirst ? index : m_bytesPerPixel - 1 - index;
        value = (value << 8) | pixel[byte];
    }
    return value;
}

// `data` must hold ImageBytes(widthPx, heightPx) bytes, and neither size may be negative.
void ZPixmapFormat::ToImage(const std::uint8_t* data, int widthPx, int heightPx,
                            Image& image) const {
    image.width = widthPx;
    image.height = heightPx;
    image.hasAlpha = false;
    image.pixels.resize(static_cast<std::size_t>(widthPx) * heightPx);

    const std::size_t rowBytes = RowBytes(widthPx);
    // The usual layout of a little-endian server is already the image's own
    // except for the unused top byte.
    const bool sameLayout = m_bytesPerPixel == 4 && !m_mostSignificantFirst && m_redShift == 16 &&
                            m_greenShift == 8 && m_blueShift == 0 &&
                            std::endian::native == std::endian::little;
    for (int y = 0; y < heightPx; ++y) {
        const std::uint8_t* row = data + rowBytes * static_cast<std::size_t>(y);
        std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(y) * widthPx;
        if (sameLayout) {
            // One pass over the row, which the compiler turns into vector code.
            for (int x = 0; x < widthPx; ++x) {
                std::uint32_t value;
                // memcpy because `data` is a plain byte pointer, with no promise of alignment for
                // a 32-bit read.
                std::memcpy(&value, row + static_cast<std::size_t>(x) * 4, sizeof value);
                out[x] = value | 0xFF000000u;
            }
            continue;
        }
        for (int x = 0; x < widthPx; ++x) {
            const std::uint32_t value =
                PixelValue(row + static_cast<std::size_t>(x) * m_bytesPerPixel);
            // With red at shift 0, green at 8 and blue at 16, the value 0x00332211 becomes
            // 0xFF112233.
            out[x] = 0xFF000000u | (((value >> m_redShift) & 0xFFu) << 16) |
                     (((value >> m_greenShift) & 0xFFu) << 8) | ((value >> m_blueShift) & 0xFFu);
        }
    }
}

}  // namespace pxengine::x11
