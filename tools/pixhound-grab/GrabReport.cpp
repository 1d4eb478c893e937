#include "tools/pixhound-grab/GrabReport.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "pxengine/HitScore.h"
#include "pxengine/MatchPlaces.h"
#include "pxengine/MatchRule.h"
#include "pxengine/ScanRule.h"

namespace pxgrab {

namespace {

constexpr int kLowestHundredths = static_cast<int>(pxengine::kScanSimilarity * 100 + 0.5);
constexpr int kHighestHundredths = 99;

// Halfway from the share `best` matched to 1, rounded up to hundredths, so
// that it lies above `best` by at least half the way; within the bounds.
int HalfwayToExact(const pxengine::HitScore& best) {
    const int halfway =
        (50 * (best.matchedPx + best.comparedPx) + best.comparedPx - 1) / best.comparedPx;
    return std::clamp(halfway, kLowestHundredths, kHighestHundredths);
}

std::string ShareText(int hundredths) {
    const std::string cents = std::to_string(100 + hundredths % 100);
    return std::to_string(hundredths / 100) + "." + cents.substr(1);
}

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

GrabReport ReportOnCut(const pxengine::Image& capture, const pxengine::PixelRect& cut,
                       const pxengine::Image& picture) {
    pxengine::PictureFinder finder;
    const pxengine::PixelRect whole{0, 0, capture.width, capture.height};
    const std::vector<pxengine::PictureMatch> places = pxengine::FindMatchPlaces(
        finder, capture, whole, picture, pxengine::kScanDelta, pxengine::kScanSimilarity);
    GrabReport report;
    report.widthPx = picture.width;
    report.heightPx = picture.height;
    report.plainColour = pxengine::FindDominantColour(picture);
    // Positions as near the cut place as FindMatchPlaces' neighbourhood are
    // that place.
    const pxengine::PlaceReach reach = pxengine::PlaceReachOf(picture);
    const auto apartFromCut = [&cut](const pxengine::PicturePosition& at) {
        return std::max(std::abs(at.x - cut.left), std::abs(at.y - cut.top));
    };
    const auto isCutPlace = [&cut, &reach](const pxengine::PicturePosition& at) {
        return std::abs(at.x - cut.left) <= reach.xPx && std::abs(at.y - cut.top) <= reach.yPx;
    };
    bool cutPlaceListed = false;
    for (const pxengine::PictureMatch& place : places) {
        if (pxengine::IsExactCopy(place)) {
            ++report.exactCopies;
            cutPlaceListed = cutPlaceListed || isCutPlace(place.position);
        } else {
            report.lookAlikes.push_back(place);
        }
    }
    // Deliberate: the cut place counts as one more exact copy when no exact
    // place listed lies within its neighbourhood. It matches exactly, so only
    // an equal place that comes earlier can leave it out, over an area of
    // the picture's colours larger than the picture; that one is where a
    // search clicks, not the cut place, and "unique" would promise a click
    // where the user cut.
    if (!cutPlaceListed) {
        ++report.exactCopies;
    }
    report.similarityHundredths = report.lookAlikes.empty()
                                      ? kLowestHundredths
                                      : HalfwayToExact(report.lookAlikes.front().score);

    const int comparedPx = picture.width * picture.height;
    const int required = pxengine::RequiredMatches(Similarity(report), comparedPx);
    const bool lookAlikeReaches =
        !report.lookAlikes.empty() && report.lookAlikes.front().score.matchedPx >= required;
    if (report.exactCopies == 1 && !lookAlikeReaches) {
        return report;
    }
    // The nearest other position that reaches the share (only exact ones
    // beat the cut place while it shows), as the widths a rectangle around
    // the cut place can grow by on every side before it holds that one too.
    int nearest = INT_MAX;
    finder.Scan(capture, whole, picture, pxengine::kScanDelta,
                lookAlikeReaches ? Similarity(report) : 1.0,
                [&](const pxengine::PictureMatch& hit, int requiredPx) {
                    if (!isCutPlace(hit.position)) {
                        nearest = std::min(nearest, apartFromCut(hit.position));
                    }
                    return requiredPx;
                });
    const int marginPx = nearest == INT_MAX ? std::max(capture.width, capture.height) : nearest - 1;
    report.searchRect = pxengine::Intersect(
        {cut.left - marginPx, cut.top - marginPx, cut.right + marginPx, cut.bottom + marginPx},
        whole);
    return report;
}

double Similarity(const GrabReport& report) {
    return report.similarityHundredths / 100.0;
}

std::vector<std::string> VerdictLines(const GrabReport& report, int originX, int originY) {
    std::string rectangle;
    if (report.searchRect) {
        const pxengine::PixelRect& r = *report.searchRect;
        rectangle = "give its slot a search rectangle (\u5750\u6807\u5f00\u5173): X1,Y1,X2,Y2 = " +
                    std::to_string(r.left + originX) + "," + std::to_string(r.top + originY) + "," +
                    std::to_string(r.right + originX) + "," + std::to_string(r.bottom + originY);
    }
    std::vector<std::string> lines;
    if (report.exactCopies > 1) {
        lines.push_back(std::to_string(report.exactCopies) +
                        " exact copies (the scan clicks the highest, then the leftmost); to "
                        "choose one, " +
                        rectangle);
    }
    if (!report.lookAlikes.empty()) {
        const pxengine::PictureMatch& best = report.lookAlikes.front();
        std::string line =
            Counted(report.lookAlikes.size(), "look-alike place", "look-alike places") + " (best " +
            best.score.Text() + " at " + std::to_string(best.position.x + originX) + "," +
            std::to_string(best.position.y + originY) + "); the scan will take only places of " +
            ShareText(report.similarityHundredths) + " and more";
        if (report.exactCopies == 1 && report.searchRect) {
            line += ", which the best reaches too; to keep to the place you cut, " + rectangle;
        }
        lines.push_back(line);
    }
    if (lines.empty()) {
        lines.push_back("unique at " + ShareText(report.similarityHundredths));
    }
    return lines;
}

std::string ReportText(const GrabReport& report, int originX, int originY) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(report.plainColour.rgb));
    std::string text = "size: " + std::to_string(report.widthPx) + " x " +
                       std::to_string(report.heightPx) + " pixels\n";
    text += "plain-colour share: " +
            std::to_string(pxengine::ShareInHundredths(report.plainColour.colourPx,
                                                       report.plainColour.comparedPx)) +
            "% (" + colour + ")\n";
    for (const std::string& line : VerdictLines(report, originX, originY)) {
        text += line + "\n";
    }
    return text;
}

}  // namespace pxgrab
