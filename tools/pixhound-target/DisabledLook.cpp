/*
 * Greys a copy of the picture pixel by pixel and leaves the original untouched.
 */
#include "tools/pixhound-target/DisabledLook.h"

pxengine::Image DisabledLook(const pxengine::Image& picture) {
    pxengine::Image greyed = picture;
    for (std::uint32_t& pixel : greyed.pixels) {
        // The FE masks drop each channel's lowest bit so that the shift cannot carry it into the
        // channel below. White FFFFFF becomes 7F7F7F + 404040 = BFBFBF, and black becomes 404040.
        pixel = (pixel & 0xFF000000u) | (((pixel & 0x00FEFEFEu) >> 1) + 0x00404040u);
    }
    return greyed;
}
