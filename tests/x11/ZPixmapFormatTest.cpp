/*
 * Checks the conversion of raw X image data to the engine's opaque pixels, without needing a
 * server. Each layout case encodes the same four colours with its own pixel size, byte order and
 * colour masks, so a single expected buffer serves them all. A separate test checks that layouts
 * whose colours aren't eight bits wide are refused when the format is made.
 */
#include "pxengine/x11/ZPixmapFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pxengine::x11::ZPixmapFormat;

// The green mask isn't a field because it is 0x00FF00 in every case; only red and blue trade
// places.
struct LayoutCase {
    const char* name;
    int bitsPerPixel;
    bool mostSignificantFirst;
    std::uint32_t redMask;
    std::uint32_t blueMask;
    // Two rows of two pixels as the server sends them, rows padded to 32 bits.
    std::vector<std::uint8_t> data;
};

void PrintTo(const LayoutCase& layout, std::ostream* out) {
    *out << layout.name;
}

// The same four colours in every layout: 112233, 445566 / 778899, AABBCC.
const pxengine::PixelBuffer kExpected = {0xFF112233u, 0xFF445566u, 0xFF778899u, 0xFFAABBCCu};

class ZPixmapLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ZPixmapLayout, ConvertsToOpaqueImagePixels) {
    const LayoutCase& layout = GetParam();
    // The 32 is the row padding in bits, not the pixel size. A row of two 24-bit pixels takes 6
    // bytes and is padded to 8.
    auto format = ZPixmapFormat::Make(layout.bitsPerPixel, 32, layout.mostSignificantFirst,
                                      layout.redMask, 0x00FF00u, layout.blueMask);
    ASSERT_TRUE(format);
    // Both pixel sizes come to 16 bytes: two rows of 8, with or without padding. ToImage gets no
    // length, so the data must be at least this long.
    ASSERT_EQ(format->ImageBytes(2, 2), layout.data.size());

    // A buffer left from a larger picture with transparency is reused.
    pxengine::Image image{5, 5, pxengine::PixelBuffer(25, 0x12345678u), true};
    // In the first case the bytes 33 22 11 7F, lowest first, read as 0x7F112233. The masks pick
    // 11, 22 and 33, and the top byte is replaced by FF, giving 0xFF112233.
    format->ToImage(layout.data.data(), 2, 2, image);

    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    // The image came in with this flag set and 25 pixels; both must be overwritten, not just the
    // first four pixels.
    EXPECT_FALSE(image.hasAlpha);
    EXPECT_EQ(image.pixels, kExpected);
}

// With blue in the high byte, 11 22 33 00 reads as 0x00332211, and the red mask 0x0000FF again
// picks 11. The EE bytes are row padding: if they were read as pixels, the second row would come
// out wrong.
INSTANTIATE_TEST_SUITE_P(Layouts, ZPixmapLayout,
                         ::testing::Values(
                             // The unused top byte holds junk the server may leave there.
                             LayoutCase{"Bits32LsbFirst",
                                        32,
                                        false,
                                        0xFF0000u,
                                        0x0000FFu,
                                        {0x33, 0x22, 0x11, 0x7F, 0x66, 0x55, 0x44, 0x00,  //
                                         0x99, 0x88, 0x77, 0x00, 0xCC, 0xBB, 0xAA, 0x01}},
                             LayoutCase{"Bits32MsbFirst",
                                        32,
                                        true,
                                        0xFF0000u,
                                        0x0000FFu,
                                        {0x00, 0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66,  //
                                         0x00, 0x77, 0x88, 0x99, 0x00, 0xAA, 0xBB, 0xCC}},
                             LayoutCase{"Bits32BlueHigh",
                                        32,
                                        false,
                                        0x0000FFu,
                                        0xFF0000u,
                                        {0x11, 0x22, 0x33, 0x00, 0x44, 0x55, 0x66, 0x00,  //
                                         0x77, 0x88, 0x99, 0x00, 0xAA, 0xBB, 0xCC, 0x00}},
                             // Six bytes of pixels, padded to eight.
                             LayoutCase{"Bits24LsbFirst",
                                        24,
                                        false,
                                        0xFF0000u,
                                        0x0000FFu,
                                        {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0xEE, 0xEE,  //
                                         0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA, 0xEE, 0xEE}},
                             LayoutCase{"Bits24MsbFirst",
                                        24,
                                        true,
                                        0xFF0000u,
                                        0x0000FFu,
                                        {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xEE, 0xEE,  //
                                         0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xEE, 0xEE}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ZPixmapFormat, RejectsLayoutsWithoutEightBitsPerColour) {
    // 16 bits a pixel (5-6-5), and 10-bit colour fields in 32 bits.
    EXPECT_FALSE(ZPixmapFormat::Make(16, 32, false, 0xF800u, 0x07E0u, 0x001Fu));
    // The pixel size alone would be accepted here, as the 32-bit cases above show; it is the
    // masks, each ten bits wide, that rule the layout out.
    EXPECT_FALSE(ZPixmapFormat::Make(32, 32, false, 0x3FF00000u, 0x000FFC00u, 0x000003FFu));
}

}  // namespace
