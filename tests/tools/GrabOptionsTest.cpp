// pixhound-grab's command line: what each good form asks for, and the one
// line each bad form is refused with.
#include "tools/pixhound-grab/GrabOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to ParseGrabOptions in two tables. A good form must give options whose
// fields match the row; a bad one must give none and set the exact error text. Only the text of
// the arguments is judged here, with no capture or window at hand.
struct GoodCase {
    std::vector<std::string> args;
    bool help;
    std::optional<std::uint32_t> window;
    // Holds edges, while the command line gives X,Y,W,H: "1,2,3,4" becomes left 1, top 2, right 1
    // + 3 = 4 and bottom 2 + 4 = 6.
    std::optional<pxengine::PixelRect> rect;
    std::string output;
};

TEST(GrabOptionsTest, GoodFormsAskForWhatTheySay) {
    // Window ids may be hexadecimal, 0x1a being 26, and may go past the largest int, as 4026531842
    // does. Help wins over the rest of the line, even an unknown option after it.
    const GoodCase cases[] = {
        {{"out.bmp"}, false, std::nullopt, std::nullopt, "out.bmp"},
        {{"--rect", "1,2,3,4", "out.bmp"},
         false,
         std::nullopt,
         pxengine::PixelRect{1, 2, 4, 6},
         "out.bmp"},
        {{"--window", "0x1a", "--rect", "0,0,1,1", "图 1.bmp"},
         false,
         26u,
         pxengine::PixelRect{0, 0, 1, 1},
         "图 1.bmp"},
        {{"out.bmp", "--window", "4026531842"}, false, 4026531842u, std::nullopt, "out.bmp"},
        // Off the capture's corner, which only the capture can tell.
        {{"--rect", "-5,-6,10,20", "o.bmp"},
         false,
         std::nullopt,
         pxengine::PixelRect{-5, -6, 5, 14},
         "o.bmp"},
        {{"--help"}, true, std::nullopt, std::nullopt, ""},
        {{"out.bmp", "-h", "--bogus"}, true, std::nullopt, std::nullopt, ""},
    };
    for (const GoodCase& c : cases) {
        const std::string form = testing::PrintToString(c.args);
        std::string error;
        const auto options = pxgrab::ParseGrabOptions(c.args, error);
        ASSERT_TRUE(options) << form << ": " << error;
        EXPECT_EQ(options->help, c.help) << form;
        EXPECT_EQ(options->window, c.window) << form;
        // Presence has to agree before the edges are compared, as both optionals are dereferenced
        // below.
        ASSERT_EQ(options->rect.has_value(), c.rect.has_value()) << form;
        if (c.rect) {
            EXPECT_EQ(options->rect->left, c.rect->left) << form;
            EXPECT_EQ(options->rect->top, c.rect->top) << form;
            EXPECT_EQ(options->rect->right, c.rect->right) << form;
            EXPECT_EQ(options->rect->bottom, c.rect->bottom) << form;
        }
        // With help asked for, the output name is of no account, so the row's value is not
        // compared.
        if (!c.help) {
            EXPECT_EQ(options->outputFile, c.output) << form;
        }
    }
}

struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(GrabOptionsTest, BadFormsAreRefusedWithTheirProblem) {
    // An empty argument counts as no output name. A rectangle is refused in stages: first its
    // form, where a number too large for an int also fails, then its size, then its far edge.
    // 2147483000 + 1000 is past 2147483647, though each number fits by itself.
    const BadCase cases[] = {
        {{}, "no OUTPUT.bmp given"},
        {{""}, "no OUTPUT.bmp given"},
        {{"--rect", "0,0,5,5"}, "no OUTPUT.bmp given"},
        {{"a.bmp", "b.bmp"}, "more than one OUTPUT.bmp given"},
        {{"o.bmp", "--rect"}, "--rect needs a value"},
        {{"o.bmp", "--window"}, "--window needs a value"},
        {{"--bogus", "o.bmp"}, "unknown option --bogus"},
        {{"--rect", "1,2,3", "o.bmp"}, "--rect wants X,Y,W,H as four integers, not \"1,2,3\""},
        {{"--rect", "1,2,3,4,5", "o.bmp"},
         "--rect wants X,Y,W,H as four integers, not \"1,2,3,4,5\""},
        {{"--rect", "1, 2,3,4", "o.bmp"},
         "--rect wants X,Y,W,H as four integers, not \"1, 2,3,4\""},
        {{"--rect", "a,b,c,d", "o.bmp"}, "--rect wants X,Y,W,H as four integers, not \"a,b,c,d\""},
        {{"--rect", "1,2,3.5,4", "o.bmp"},
         "--rect wants X,Y,W,H as four integers, not \"1,2,3.5,4\""},
        {{"--rect", "1,2,99999999999,4", "o.bmp"},
         "--rect wants X,Y,W,H as four integers, not \"1,2,99999999999,4\""},
        {{"--rect", "1,2,0,4", "o.bmp"},
         "--rect wants a width and a height above 0, not \"1,2,0,4\""},
        {{"--rect", "1,2,3,-4", "o.bmp"},
         "--rect wants a width and a height above 0, not \"1,2,3,-4\""},
        {{"--rect", "2147483000,0,1000,10", "o.bmp"},
         "--rect reaches beyond any screen: \"2147483000,0,1000,10\""},
        {{"--window", "abc", "o.bmp"}, "--window wants a window id, not \"abc\""},
        {{"--window", "0x", "o.bmp"}, "--window wants a window id, not \"0x\""},
        {{"--window", "-3", "o.bmp"}, "--window wants a window id, not \"-3\""},
    };
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(pxgrab::ParseGrabOptions(c.args, error)) << testing::PrintToString(c.args);
        // The whole message is compared, so any change to its wording in the parser has to be made
        // in this table too.
        EXPECT_EQ(error, c.error) << testing::PrintToString(c.args);
    }
}

}  // namespace
