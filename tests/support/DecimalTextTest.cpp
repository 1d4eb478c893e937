/*
 * Checks a table of texts against the int read from their start: blanks and one sign may come
 * before the digits, reading stops at the first other character, and a text without a number gives
 * 0.
 */
#include "support/DecimalText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    std::string text;
    int value;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << '"' << c.text << "\" -> " << c.value;
}

class DecimalTextTest : public testing::TestWithParam<Case> {};

TEST_P(DecimalTextTest, ReadsLeadingNumber) {
    EXPECT_EQ(support::DecimalFromText(GetParam().text), GetParam().value)
        << '"' << GetParam().text << '"';
}

// Numbers outside int stop at its nearest limit, so 2147483648 gives 2147483647. The lowest int is
// written as -2147483647 - 1 because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    EditTexts, DecimalTextTest,
    testing::Values(Case{"abc", 0}, Case{"", 0}, Case{"12ab", 12}, Case{"  -7", -7}, Case{"+5", 5},
                    Case{"2147483647", 2147483647}, Case{"2147483648", 2147483647},
                    Case{"-2147483648", -2147483647 - 1}, Case{"-2147483649", -2147483647 - 1},
                    Case{"99999999999999999999999", 2147483647}, Case{"\t\n 42", 42}, Case{"-", 0},
                    Case{"+-3", 0}, Case{"- 3", 0}, Case{"007", 7}, Case{"12 34", 12},
                    Case{"１２", 0}));

}  // namespace
