#pragma once

#include <vector>

#include "tests/win32/ScreenPixels.h"

// How a caption's text looks: which pixels are ink, and how many different
// ink columns there are. Glyphs of different characters make many different
// columns; the boxes a missing font shows make few, and the same ones for
// any text.
struct CaptionInk {
    int inkPixels = 0;
    int distinctColumns = 0;
    std::vector<bool> ink;

    // The ink of the pixels darker than the caption's background, inside a
    // margin that leaves out the control's frame.
    static CaptionInk Of(const ScreenPixels& shot, int marginPx);
    // How many pixels are ink in one and not in the other.
    int DifferenceFrom(const CaptionInk& other) const;
};
