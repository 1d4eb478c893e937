/*
 * Finds the text in a picture of a control by comparing each pixel's brightness with the
 * background's. Of makes a map of the dark pixels and counts the different columns among them;
 * DifferenceFrom compares two such maps.
 */
#include "tests/win32/CaptionInk.h"

#include <set>

namespace {

// The weights add up to 10, so the result stays within 0 to 255: white gives 255, pure red 76.
// Alpha is left out.
int Luminance(std::uint32_t pixel) {
    return static_cast<int>(((pixel >> 16) & 0xFF) * 3 + ((pixel >> 8) & 0xFF) * 6 +
                            (pixel & 0xFF)) /
           10;
}

}  // namespace

CaptionInk CaptionInk::Of(const ScreenPixels& shot, int marginPx) {
    // The background is what most of the inner area shows: its centre row's
    // first inner pixel is clear of any text.
    const int background = Luminance(shot.At(marginPx, shot.heightPx / 2));
    CaptionInk result;
    result.ink.assign(shot.pixels.size(), false);
    std::set<std::vector<bool>> columns;
    for (int x = marginPx; x < shot.widthPx - marginPx; ++x) {
        std::vector<bool> column;
        bool any = false;
        for (int y = marginPx; y < shot.heightPx - marginPx; ++y) {
            // The gap of 60 leaves out faint shades: on a background of 240, a pixel counts as ink
            // below 180.
            const bool ink = Luminance(shot.At(x, y)) < background - 60;
            column.push_back(ink);
            any = any || ink;
            if (ink) {
                result.ink[static_cast<std::size_t>(y * shot.widthPx + x)] = true;
                ++result.inkPixels;
            }
        }
        // Blank columns, such as the gaps between letters, do not count, and the set keeps equal
        // columns once.
        if (any) columns.insert(column);
    }
    result.distinctColumns = static_cast<int>(columns.size());
    return result;
}

int CaptionInk::DifferenceFrom(const CaptionInk& other) const {
    int different = 0;
    for (std::size_t i = 0; i < ink.size() && i < other.ink.size(); ++i) {
        if (ink[i] != other.ink[i]) ++different;
    }
    return different;
}
