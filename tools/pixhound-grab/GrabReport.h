#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pxengine/DominantColour.h"
#include "pxengine/Image.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/PixelRect.h"

namespace pxgrab {

// What the user should know of a picture cut from a capture before pixhound
// searches for it there, and the similarity its note asks of the scan. All
// positions are in the capture's own pixels.
struct GrabReport {
    int widthPx = 0;
    int heightPx = 0;
    pxengine::DominantColour plainColour;
    // Places of the capture the picture matches exactly by the scan's rule
    // (FindMatchPlaces, share 0.7, no colour delta), the cut place counted
    // once: 1 when it is the only one.
    int exactCopies = 0;
    // The places it matches less than exactly, best first.
    std::vector<pxengine::PictureMatch> lookAlikes;
    // The share the scan is to ask, in hundredths: halfway from the best
    // look-alike's share to 1, rounded up, within 70 and 99; 70 when there
    // is no look-alike.
    int similarityHundredths = 0;
    // When other places than the cut one reach that share (exact copies, or
    // a look-alike too close to 1 for the share to leave out), the largest
    // rectangle around the cut place, as wide on every side, that holds no
    // other of them: a search rectangle for the slot that finds the cut one.
    std::optional<pxengine::PixelRect> searchRect;
};

// The report on `picture`, cut at `cut` of `capture`.
GrabReport ReportOnCut(const pxengine::Image& capture, const pxengine::PixelRect& cut,
                       const pxengine::Image& picture);

// The similarity as a share, for the note and the scan.
double Similarity(const GrabReport& report);

// The report as printed, one line each: size, plain-colour share, then the
// verdict: exact copies and the rectangle to choose the cut one, look-alikes
// and the similarity that leaves them out, or "unique at 0.70". Positions
// are shifted by the capture's origin (`originX`, `originY`), into the
// coordinates the user gave.
std::string ReportText(const GrabReport& report, int originX, int originY);

// The verdict lines alone, as the note keeps them for its reader.
std::vector<std::string> VerdictLines(const GrabReport& report, int originX, int originY);

}  // namespace pxgrab
