/*
 * Checks the small rules behind a match: reading a colour delta from text, the range a similarity
 * may take, and how many of the compared pixels that similarity demands. Each test feeds literal
 * values to one pxengine function and shares no state with the others.
 */
#include "pxengine/MatchRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ColorDelta, ReadsSixHexDigitsPerChannel) {
    const auto delta = pxengine::ParseColorDelta("0aFf10");
    ASSERT_TRUE(delta);
    EXPECT_EQ(delta->red, 0x0A);
    EXPECT_EQ(delta->green, 0xFF);
    EXPECT_EQ(delta->blue, 0x10);
}

TEST(ColorDelta, RefusesAnythingButSixHexDigits) {
    // Signs, a leading blank and a 0x prefix are what strtol-style parsing takes, so length and
    // every character must be checked.
    for (const char* text :
         {"", "00000", "0000000", "00000g", "-00000", "+00000", " 00000", "0x0000", "00 000"}) {
        EXPECT_FALSE(pxengine::ParseColorDelta(text)) << '"' << text << '"';
    }
}

TEST(Similarity, IsAShareInZeroToOneExcludingZero) {
    EXPECT_TRUE(pxengine::IsValidSimilarity(1.0));
    EXPECT_TRUE(pxengine::IsValidSimilarity(1e-9));
    // NaN fails every ordered comparison, so testing only for values outside the range would let
    // it through.
    for (double bad : std::initializer_list<double>{0.0, -0.5, 1.0000001, std::nan(""),
                                                    std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(pxengine::IsValidSimilarity(bad)) << bad;
    }
}

struct RequiredCase {
    double similarity;
    int compared;
    int required;
};

TEST(RequiredMatches, IsTheExactCeilingOfTheShareAsTyped) {
    // Products such as 0.7 * 100 or 0.07 * 100 come out a hair above the
    // integer in floating point; the count must not.
    for (const RequiredCase& c :
         {RequiredCase{0.7, 100, 70}, RequiredCase{0.07, 100, 7}, RequiredCase{0.7, 3, 3},
          RequiredCase{0.7, 2304, 1613}, RequiredCase{0.1, 10, 1}, RequiredCase{0.29, 100, 29},
          RequiredCase{1.0, 9216, 9216}, RequiredCase{0.5, 7, 4}, RequiredCase{1e-12, 100, 1},
          RequiredCase{0.7, 16384 * 16384, 187904820}}) {
        EXPECT_EQ(pxengine::RequiredMatches(c.similarity, c.compared), c.required)
            << c.similarity << " of " << c.compared;
    }
}

}  // namespace
