// What pixhound-grab says of a picture cut from a capture: its size, its
// plain-colour share and how many places of the capture it matches by the
// scan's rule, in the words it prints.
#include "tools/pixhound-grab/GrabReport.h"

#include <gtest/gtest.h>

#include "tests/pxengine/TestImages.h"
#include "tools/pixhound-grab/PictureCut.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGrey = 0xFF808080;

struct ReportCase {
    const char* name;
    pxengine::PixelRect cut;
    std::string text;
};

// A 200 x 120 noise capture with three 12 x 12 white patches far apart, a
// grey 40 x 40 area, and a 20 x 10 part whose first 74 pixels are red.
pxengine::Image Capture() {
    pxengine::Image capture = pxtest::Noise(200, 120, 71);
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{60, 90}, std::pair{100, 15}}) {
        pxtest::Paste(capture, pxtest::Filled(12, 12, kWhite), x, y);
    }
    pxtest::Paste(capture, pxtest::Filled(40, 40, kGrey), 140, 60);
    pxtest::Paste(capture, pxtest::Filled(20, 3, kRed), 30, 50);
    pxtest::Paste(capture, pxtest::Filled(14, 1, kRed), 30, 53);
    return capture;
}

pxgrab::GrabReport ReportOn(const pxengine::Image& capture, const pxengine::PixelRect& cut) {
    return pxgrab::ReportOnCut(capture, cut, pxgrab::CutPicture(capture, cut));
}

TEST(GrabReportTest, SaysTheSizeThePlainShareAndHowManyPlacesMatch) {
    const pxengine::Image capture = Capture();
    const ReportCase cases[] = {
        {"NoiseIsUnique",
         {30, 50, 50, 60},
         "size: 20 x 10 pixels\nplain-colour share: 37% (FF0000)\nunique\n"},
        {"PlainPatchMatchesEachPatch",
         {60, 90, 72, 102},
         "size: 12 x 12 pixels\nplain-colour share: 100% (FFFFFF)\n"
         "matches 3 places \u2014 cut a larger or more distinctive part\n"},
        // One place for the large area, which a search takes, and the cut
        // place inside it (Deliberate, GrabReport.cpp).
        {"PlainInsideALargerAreaCountsTheCutPlace",
         {150, 70, 162, 82},
         "size: 12 x 12 pixels\nplain-colour share: 100% (808080)\n"
         "matches 2 places \u2014 cut a larger or more distinctive part\n"},
        // Cut where a search of the capture finds it first.
        {"PlainAtTheLargerAreasCornerIsWhereTheSearchFindsIt",
         {140, 60, 152, 72},
         "size: 12 x 12 pixels\nplain-colour share: 100% (808080)\nunique\n"},
    };
    for (const ReportCase& c : cases) {
        const pxgrab::GrabReport report = ReportOn(capture, c.cut);
        EXPECT_EQ(pxgrab::ReportText(report), c.text) << c.name;
    }
}

TEST(GrabReportTest, ThePlainShareIsTheMostCommonColoursShareRoundedDown) {
    const pxengine::Image capture = Capture();
    const pxgrab::GrabReport report = ReportOn(capture, {30, 50, 50, 60});
    EXPECT_EQ(report.widthPx, 20);
    EXPECT_EQ(report.heightPx, 10);
    EXPECT_EQ(report.plainColour.rgb, 0xFF0000u);
    EXPECT_EQ(report.plainColour.colourPx, 74);
    EXPECT_EQ(report.plainColour.comparedPx, 200);
    EXPECT_EQ(report.places, 1);
}

}  // namespace
