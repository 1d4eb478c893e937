#pragma once

#include <string>

#include "pxengine/DominantColour.h"
#include "pxengine/Image.h"
#include "pxengine/PixelRect.h"

namespace pxgrab {

// What the user should know of a picture cut from a capture before pixhound
// searches for it there.
struct GrabReport {
    int widthPx = 0;
    int heightPx = 0;
    pxengine::DominantColour plainColour;
    // How many places of the capture the picture matches by the scan's rule
    // (share 0.7, no colour delta); 1 only when a search of the capture
    // finds it where it was cut.
    int places = 0;
};

// The report on `picture`, cut at `cut` of `capture`.
GrabReport ReportOnCut(const pxengine::Image& capture, const pxengine::PixelRect& cut,
                       const pxengine::Image& picture);

// The report as printed, one line each: size, plain-colour share, verdict.
std::string ReportText(const GrabReport& report);

}  // namespace pxgrab
