/*
 * Checks the mapping between function key names and numbers in both directions, with a fixed table
 * for reading names and a loop for making them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/FunctionKey.h"

namespace {

TEST(FunctionKey, NamesFromF1ToF24InEitherCaseAndNothingElse) {
    struct Case {
        std::string name;
        std::optional<int> number;
    };
    // A name must match as a whole: F08 is refused although its digits read as 8, and so are
    // blanks, signs and full-width characters around or in place of the plain ones.
    const Case cases[] = {
        {"F1", 1},
        {"f1", 1},
        {"F8", 8},
        {"f8", 8},
        {"F12", 12},
        {"F24", 24},
        {"f24", 24},
        {"F25", std::nullopt},
        {"F0", std::nullopt},
        {"F08", std::nullopt},
        {"F", std::nullopt},
        {"", std::nullopt},
        {"8", std::nullopt},
        {"F8 ", std::nullopt},
        {" F8", std::nullopt},
        {"F-8", std::nullopt},
        {"F+8", std::nullopt},
        {"F100", std::nullopt},
        {"Esc", std::nullopt},
        {"ＦＦ", std::nullopt},
        {"F１", std::nullopt},
        {"Fx", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(support::FunctionKeyFromName(c.name), c.number) << '"' << c.name << '"';
    }
}

TEST(FunctionKey, NameGoesBackToItsNumber) {
    // The loop follows kLastFunctionKey, while the table above spells out F24 and F25, so a
    // changed constant needs the table changed too.
    for (int number = 1; number <= support::kLastFunctionKey; ++number) {
        const std::string name = support::FunctionKeyName(number);
        EXPECT_EQ(name, "F" + std::to_string(number));
        EXPECT_EQ(support::FunctionKeyFromName(name), number);
    }
}

}  // namespace
