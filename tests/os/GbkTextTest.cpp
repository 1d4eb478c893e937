#include "os/GbkText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::string Hex(const std::string& bytes) {
    static const char* kDigits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xF];
    }
    return hex;
}

struct GbkCase {
    std::string utf8;
    std::string gbkHex;
};

void PrintTo(const GbkCase& c, std::ostream* out) {
    *out << '"' << c.utf8 << '"';
}

class GbkTextTest : public testing::TestWithParam<GbkCase> {};

// The expected bytes come from the code page's published table, not from the
// converter under test.
TEST_P(GbkTextTest, EncodesCodePage936) {
    EXPECT_EQ(Hex(os::Utf8ToGbk(GetParam().utf8)), GetParam().gbkHex);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GbkTextTest,
    testing::Values(GbkCase{"", ""}, GbkCase{"abc 12\r\n", "6162632031320d0a"},
                    GbkCase{"绑定窗口完毕", "b0f3b6a8b4b0bfdacdeab1cf"},
                    GbkCase{"，：", "a3aca3ba"}, GbkCase{"发现图:", "b7a2cfd6cdbc3a"},
                    GbkCase{"图3.bmp坐标：120，45", "cdbc332e626d70d7f8b1eaa3ba313230a3ac3435"},
                    GbkCase{"€", "80"},
                    // No code for it: one '?' and the rest of the line survives.
                    GbkCase{"a😀b", "613f62"},
                    // Malformed UTF-8: a '?' per bad byte.
                    GbkCase{std::string("x\xff\xfey"), "783f3f79"},
                    GbkCase{std::string("\xe5\x9bz"), "3f3f7a"}));

TEST(GbkText, DecodesWhatItEncodes) {
    for (const std::string text : {"abc 12\r\n", "绑定窗口完毕", "图3.bmp坐标：120，45", "€"}) {
        EXPECT_EQ(os::GbkToUtf8(os::Utf8ToGbk(text)), text);
    }
}

TEST(GbkText, BytesThatAreNotGbkDoNotDecode) {
    for (const std::string& bytes :
         {std::string("a\xb0"), std::string("\xff"), std::string("\xb0\x20")}) {
        EXPECT_EQ(os::GbkToUtf8(bytes), std::nullopt) << Hex(bytes);
    }
}

}  // namespace
