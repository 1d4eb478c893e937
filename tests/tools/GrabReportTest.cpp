// What pixhound-grab says of a picture cut from a capture: its size, its
// plain-colour share, its exact copies and look-alikes by the scan's rule,
// the similarity its note asks for and the search rectangle that keeps to
// the cut place, in the words it prints.
#include "tools/pixhound-grab/GrabReport.h"

#include <gtest/gtest.h>

#include "pxengine/MatchPlaces.h"
#include "pxengine/MatchRule.h"
#include "tests/pxengine/TestImages.h"
#include "tools/pixhound-grab/PictureCut.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGrey = 0xFF808080;
constexpr std::uint32_t kPanel = 0xFFD4D0C8;

struct ReportCase {
    const char* name;
    pxengine::PixelRect cut;
    std::string verdict;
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

// A dialog's panel with a row of same-size buttons at 10 + 50 i: labels 1,
// 2, 1, 3 and 4 (so buttons 0 and 2 are twins), and below them, at (10, 40),
// label 5's button with two pixels of its label changed.
pxengine::Image Dialog() {
    pxengine::Image dialog = pxtest::Filled(260, 70, kPanel);
    const std::uint32_t labels[] = {1, 2, 1, 3, 4};
    for (int i = 0; i < 5; ++i) {
        pxtest::Paste(dialog, pxtest::Button(labels[i]), 10 + 50 * i, 10);
    }
    pxtest::Paste(dialog, pxtest::Button(5), 10, 40);
    pxtest::Paste(dialog, pxtest::Button(5), 160, 40);
    dialog.pixels[static_cast<std::size_t>(46) * 260 + 185] ^= 0x00FFFFFFu;
    dialog.pixels[static_cast<std::size_t>(47) * 260 + 186] ^= 0x00FFFFFFu;
    return dialog;
}

pxgrab::GrabReport ReportOn(const pxengine::Image& capture, const pxengine::PixelRect& cut) {
    return pxgrab::ReportOnCut(capture, cut, pxgrab::CutPicture(capture, cut));
}

void ExpectVerdicts(const pxengine::Image& capture, std::initializer_list<ReportCase> cases) {
    for (const ReportCase& c : cases) {
        const std::string text = pxgrab::ReportText(ReportOn(capture, c.cut), 0, 0);
        EXPECT_EQ(text.substr(text.find('\n', text.find('\n') + 1) + 1), c.verdict) << c.name;
    }
}

TEST(GrabReportTest, SaysTheSizeThePlainShareAndWhatElseMatches) {
    const pxengine::Image capture = Capture();
    EXPECT_EQ(pxgrab::ReportText(ReportOn(capture, {30, 50, 50, 60}), 0, 0),
              "size: 20 x 10 pixels\nplain-colour share: 37% (FF0000)\nunique at 0.70\n");
    ExpectVerdicts(
        capture,
        {
            // The rectangle reaches to a column short of the patch at
            // (100, 15) and a row short of the one at (10, 10).
            {"PlainPatchMatchesEachPatch",
             {60, 90, 72, 102},
             "3 exact copies (the scan clicks the highest, then the leftmost); to choose one, "
             "give its slot a search rectangle (\u5750\u6807\u5f00\u5173): X1,Y1,X2,Y2 = "
             "0,16,146,120\n"},
            // One place for the large area, which a search takes, and the
            // cut place inside it (Deliberate, GrabReport.cpp); the rectangle
            // keeps to the positions within half a picture of the cut.
            {"PlainInsideALargerAreaCountsTheCutPlace",
             {150, 70, 162, 82},
             "2 exact copies (the scan clicks the highest, then the leftmost); to choose one, "
             "give its slot a search rectangle (\u5750\u6807\u5f00\u5173): X1,Y1,X2,Y2 = "
             "144,64,168,88\n"},
            // Cut where a search of the capture finds it first.
            {"PlainAtTheLargerAreasCornerIsWhereTheSearchFindsIt",
             {140, 60, 152, 72},
             "unique at 0.70\n"},
        });
}

TEST(GrabReportTest, TheSimilarityLeavesOutEveryLookAlikeAndKeepsTheCutPlace) {
    const pxengine::Image dialog = Dialog();
    // Button 3: the other buttons of the row and the two below look like
    // it; halfway from the best (0.86, the first of six equal ones) to 1, rounded up.
    const pxgrab::GrabReport report = ReportOn(dialog, {160, 10, 200, 26});
    ASSERT_EQ(report.exactCopies, 1);
    ASSERT_EQ(report.lookAlikes.size(), 6u);
    EXPECT_EQ(pxgrab::VerdictLines(report, 0, 0),
              std::vector<std::string>{"6 look-alike places (best 0.86 at 10,10); the scan will "
                                       "take only places of 0.94 and more"});
    const double similarity = pxgrab::Similarity(report);
    EXPECT_DOUBLE_EQ(similarity, 0.94);
    for (const pxengine::PictureMatch& place : report.lookAlikes) {
        EXPECT_LT(place.score.matchedPx, pxengine::RequiredMatches(similarity, 640))
            << place.position.x;
    }
    EXPECT_FALSE(report.searchRect);
}

TEST(GrabReportTest, TwinsGetARectangleThatHoldsOnlyTheCutOne) {
    const pxengine::Image dialog = Dialog();
    for (const int cutX : {10, 110}) {
        const pxengine::PixelRect cut{cutX, 10, cutX + 40, 26};
        const pxgrab::GrabReport report = ReportOn(dialog, cut);
        EXPECT_EQ(report.exactCopies, 2);
        ASSERT_TRUE(report.searchRect) << cutX;
        // A search in the rectangle finds the cut one, and no other copy.
        const pxengine::Image picture = pxgrab::CutPicture(dialog, cut);
        pxengine::PictureFinder finder;
        const auto found = finder.Find(dialog, *report.searchRect, picture, {}, 0.7);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->position, (pxengine::PicturePosition{cutX, 10}));
        const auto places =
            pxengine::FindMatchPlaces(finder, dialog, *report.searchRect, picture, {}, 0.7);
        EXPECT_EQ(std::ranges::count_if(places, pxengine::IsExactCopy), 1) << cutX;
    }
    // In the user's coordinates, here a window's client area at (300, 200)
    // of the screen's capture: from a column right of the twin at (10, 10).
    const std::vector<std::string> lines =
        pxgrab::VerdictLines(ReportOn(dialog, {110, 10, 150, 26}), 300, 200);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "2 exact copies (the scan clicks the highest, then the leftmost); to choose one, "
              "give its slot a search rectangle (\u5750\u6807\u5f00\u5173): X1,Y1,X2,Y2 = "
              "311,200,549,270");
}

// Label 5's button and its copy with two pixels changed: no similarity up
// to 0.99 leaves the copy out; the rectangle ends a column short of it.
TEST(GrabReportTest, ALookAlikeTooCloseToExactGetsARectangleToo) {
    const pxengine::Image dialog = Dialog();
    const pxgrab::GrabReport report = ReportOn(dialog, {10, 40, 50, 56});
    EXPECT_EQ(pxgrab::VerdictLines(report, 0, 0),
              std::vector<std::string>{
                  "6 look-alike places (best 0.99 at 160,40); the scan will take only places of "
                  "0.99 and more, which the best reaches too; to keep to the place you cut, give "
                  "its slot a search rectangle (\u5750\u6807\u5f00\u5173): X1,Y1,X2,Y2 = "
                  "0,0,199,70"});
}

TEST(GrabReportTest, ThePlainShareIsTheMostCommonColoursShareRoundedDown) {
    const pxengine::Image capture = Capture();
    const pxgrab::GrabReport report = ReportOn(capture, {30, 50, 50, 60});
    EXPECT_EQ(report.widthPx, 20);
    EXPECT_EQ(report.heightPx, 10);
    EXPECT_EQ(report.plainColour.rgb, 0xFF0000u);
    EXPECT_EQ(report.plainColour.colourPx, 74);
    EXPECT_EQ(report.plainColour.comparedPx, 200);
    EXPECT_EQ(report.exactCopies, 1);
    EXPECT_TRUE(report.lookAlikes.empty());
}

}  // namespace
