#include "tools/pixhound-grab/GrabReport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "pxengine/HitScore.h"
#include "pxengine/MatchPlaces.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/ScanRule.h"

namespace pxgrab {

GrabReport ReportOnCut(const pxengine::Image& capture, const pxengine::PixelRect& cut,
                       const pxengine::Image& picture) {
    pxengine::PictureFinder finder;
    const std::vector<pxengine::PictureMatch> places =
        pxengine::FindMatchPlaces(finder, capture, {0, 0, capture.width, capture.height}, picture,
                                  pxengine::kScanDelta, pxengine::kScanSimilarity);
    GrabReport report;
    report.widthPx = picture.width;
    report.heightPx = picture.height;
    report.plainColour = pxengine::FindDominantColour(picture);
    report.places = static_cast<int>(places.size());
    // Deliberate: the cut place counts as one more place when no place
    // listed is it. It matches exactly, so only an exact match that comes
    // earlier and overlaps it can leave it out; that one is where a search
    // clicks, not the cut place: a plain picture cut from an area of its
    // colour larger than itself gives one place for the area, and would
    // otherwise read "unique".
    const bool cutPlaceListed = std::ranges::any_of(places, [&cut](const auto& place) {
        return place.position == pxengine::PicturePosition{cut.left, cut.top};
    });
    if (!cutPlaceListed) {
        ++report.places;
    }
    return report;
}

std::string ReportText(const GrabReport& report) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(report.plainColour.rgb));
    std::string text = "size: " + std::to_string(report.widthPx) + " x " +
                       std::to_string(report.heightPx) + " pixels\n";
    text += "plain-colour share: " +
            std::to_string(pxengine::ShareInHundredths(report.plainColour.colourPx,
                                                       report.plainColour.comparedPx)) +
            "% (" + colour + ")\n";
    text += report.places == 1 ? std::string("unique")
                               : "matches " + std::to_string(report.places) +
                                     " places \u2014 cut a larger or more distinctive part";
    return text + "\n";
}

}  // namespace pxgrab
