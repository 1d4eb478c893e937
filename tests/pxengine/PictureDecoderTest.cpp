/*
 * Checks that BMP and PNG bytes decode to exact pixels, or to an error that names what is wrong.
 * The good cases start from a computed picture, let a test writer encode it in memory and compare
 * what DecodePicture returns with the picture they began from. The bad cases take such a file, cut
 * it or overwrite header fields, and look for a fragment of the error text. Reference and Format
 * supply most inputs, and the parameterised suites run one test body over a table of named cases.
 */
#include "pxengine/PictureDecoder.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/CaseName.h"
#include "tests/pxengine/PngWriter.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::DecodePicture;
using pxengine::Image;
using pxtest::BmpFormat;

// Channel values a 5- or 6-bit field stores exactly.
std::uint32_t Expand(std::uint32_t value, int bits) {
    // The value's high bits are repeated below it, so full scale stays full scale: 31 in 5 bits
    // gives 248 | 7 = 255, where a bare shift would stop at 248. With 8 bits the value comes back
    // unchanged.
    const std::uint32_t top = value << (8 - bits);
    return top | (top >> bits);
}

// A 5 x 3 picture (odd width, so every depth pads its rows) with `colours`
// distinct opaque colours; `bits` limits each channel to what a 16-bit field
// holds (8 for full depth).
Image Reference(int colours, int redBits, int greenBits, int blueBits) {
    Image image;
    image.width = 5;
    image.height = 3;
    for (int i = 0; i < image.width * image.height; ++i) {
        // 7 shares no factor with 2, 11 or 15, the counts used here, so the 15 pixels go through
        // every colour index in a scattered order. With 11 colours the indices run 0, 7, 3, 10, 6
        // and so on. Neighbours differ, which shows up swapped pixels or rows.
        const auto k = static_cast<std::uint32_t>((i * 7) % colours);
        const std::uint32_t red = Expand((k * 5 + 3) % (1u << redBits), redBits);
        const std::uint32_t green = Expand((k * 11 + 1) % (1u << greenBits), greenBits);
        // From k = 11 on the subtraction wraps below zero, which unsigned arithmetic defines. The
        // modulus is a power of two, so the result stays in range: 31 - 33 becomes 30 in 5 bits
        // and 254 in 8.
        const std::uint32_t blue = Expand((31 - k * 3) % (1u << blueBits), blueBits);
        image.pixels.push_back(0xFF000000u | (red << 16) | (green << 8) | blue);
    }
    return image;
}

struct VariantCase {
    std::string name;
    BmpFormat format;
    Image reference;
};

// gtest finds this through the parameter's namespace; without it a failure would print the struct
// as raw bytes.
void PrintTo(const VariantCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpVariant : public testing::TestWithParam<VariantCase> {};

TEST_P(BmpVariant, DecodesToTheReferencePixels) {
    const VariantCase& variant = GetParam();
    const pxengine::PictureResult result =
        DecodePicture(pxtest::WriteBmp(variant.reference, variant.format));
    // ASSERT leaves the test here, because the lines below dereference the picture.
    ASSERT_TRUE(result.picture) << result.error;
    EXPECT_EQ(result.picture->width, variant.reference.width);
    EXPECT_EQ(result.picture->height, variant.reference.height);
    // The reference pixels carry alpha 0xFF, so the decoder has to fill that in for files that
    // store no alpha or only zeros.
    EXPECT_EQ(result.picture->pixels, variant.reference.pixels);
    EXPECT_FALSE(result.picture->hasAlpha);
}

// The braces follow BmpFormat's member order, which is not the parameter order: headerBytes comes
// last here so that most callers can leave it at 40, yet goes in before the masks.
BmpFormat Format(int bits, bool topDown, bool bitfields, std::uint32_t r = 0, std::uint32_t g = 0,
                 std::uint32_t b = 0, std::uint32_t headerBytes = 40) {
    return {bits, topDown, bitfields, headerBytes, r, g, b, 0};
}

// The colour counts stay within each palette: 2 for 1 bit, 11 of 16 for 4 bits. The 16-bit cases
// limit the channels to 5 or 6 bits, since a full 8-bit channel could not survive the round trip.
// Header sizes 12, 40 and 108 are the core, info and V4 headers. The reordered masks leave the
// lowest byte unused, so a decoder that assumes the usual channel positions fails there.
INSTANTIATE_TEST_SUITE_P(
    EveryDepthAndOrder, BmpVariant,
    testing::Values(
        VariantCase{"1bit", Format(1, false, false), Reference(2, 8, 8, 8)},
        VariantCase{"1bitTopDown", Format(1, true, false), Reference(2, 8, 8, 8)},
        VariantCase{"1bitCoreHeader", Format(1, false, false, 0, 0, 0, 12), Reference(2, 8, 8, 8)},
        VariantCase{"4bit", Format(4, false, false), Reference(11, 8, 8, 8)},
        VariantCase{"4bitCoreHeader", Format(4, false, false, 0, 0, 0, 12), Reference(11, 8, 8, 8)},
        VariantCase{"4bitTopDown", Format(4, true, false), Reference(11, 8, 8, 8)},
        VariantCase{"8bit", Format(8, false, false), Reference(15, 8, 8, 8)},
        VariantCase{"8bitTopDown", Format(8, true, false), Reference(15, 8, 8, 8)},
        VariantCase{"8bitCoreHeader", Format(8, false, false, 0, 0, 0, 12), Reference(15, 8, 8, 8)},
        VariantCase{"16bitRgb555", Format(16, false, false, 0x7C00, 0x03E0, 0x001F),
                    Reference(15, 5, 5, 5)},
        VariantCase{"16bitRgb555TopDown", Format(16, true, false, 0x7C00, 0x03E0, 0x001F),
                    Reference(15, 5, 5, 5)},
        VariantCase{"16bitBitfields565", Format(16, false, true, 0xF800, 0x07E0, 0x001F),
                    Reference(15, 5, 6, 5)},
        VariantCase{"16bitBitfields565TopDown", Format(16, true, true, 0xF800, 0x07E0, 0x001F),
                    Reference(15, 5, 6, 5)},
        VariantCase{"24bit", Format(24, false, false), Reference(15, 8, 8, 8)},
        VariantCase{"24bitTopDown", Format(24, true, false), Reference(15, 8, 8, 8)},
        VariantCase{"32bitRgbAlphaZero", Format(32, false, false, 0xFF0000, 0xFF00, 0xFF),
                    Reference(15, 8, 8, 8)},
        VariantCase{"32bitBitfields", Format(32, false, true, 0xFF0000, 0xFF00, 0xFF),
                    Reference(15, 8, 8, 8)},
        VariantCase{"32bitBitfieldsTopDown", Format(32, true, true, 0xFF0000, 0xFF00, 0xFF),
                    Reference(15, 8, 8, 8)},
        VariantCase{"32bitBitfieldsReordered",
                    Format(32, false, true, 0xFF000000, 0xFF0000, 0xFF00, 108),
                    Reference(15, 8, 8, 8)}),
    pxtest::CaseName());

// The 32-bit BI_RGB case above writes alpha 0 everywhere: such a picture is
// opaque. These cases store real transparency.
struct AlphaCase {
    std::string name;
    // A plain function pointer, so the lambdas in the table must capture nothing. Each one turns
    // the same image into a complete file.
    std::vector<std::uint8_t> (*write)(const Image&);
};

void PrintTo(const AlphaCase& c, std::ostream* out) {
    *out << c.name;
}

class AlphaFile : public testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaFile, KeepsTransparencyWhenSomeAlphaIsNonZero) {
    Image image = Reference(15, 8, 8, 8);
    // One pixel is fully transparent, one half transparent and the rest opaque. The colour under
    // alpha 0 has to survive: pixel 0 is expected as 0x0003011F, which premultiplying or clearing
    // would turn into 0.
    image.pixels[0] &= 0x00FFFFFF;
    image.pixels[7] = (image.pixels[7] & 0x00FFFFFF) | 0x80000000u;
    const pxengine::PictureResult result = DecodePicture(GetParam().write(image));
    ASSERT_TRUE(result.picture) << result.error;
    EXPECT_TRUE(result.picture->hasAlpha);
    EXPECT_EQ(result.picture->pixels, image.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    BmpAndPng, AlphaFile,
    testing::Values(AlphaCase{"Bmp32Rgb",
                              [](const Image& image) {
                                  // A 40-byte header without bitfields has no place to declare an
                                  // alpha mask, so only the stored fourth bytes can tell the
                                  // decoder that there is transparency.
                                  BmpFormat format =
                                      Format(32, false, false, 0xFF0000, 0xFF00, 0xFF);
                                  format.alphaMask = 0xFF000000;
                                  return pxtest::WriteBmp(image, format);
                              }},
                    AlphaCase{"Bmp32V4AlphaMask",
                              [](const Image& image) {
                                  // The V4 header has a field for the alpha mask; the rows are
                                  // top-down here as well.
                                  BmpFormat format =
                                      Format(32, true, true, 0xFF0000, 0xFF00, 0xFF, 108);
                                  format.alphaMask = 0xFF000000;
                                  return pxtest::WriteBmp(image, format);
                              }},
                    AlphaCase{"Png",
                              [](const Image& image) { return pxtest::WritePng(image, true); }}),
    pxtest::CaseName());

TEST(PictureDecoder, PngWithAllZeroAlphaIsOpaque) {
    Image image = Reference(15, 8, 8, 8);
    for (std::uint32_t& pixel : image.pixels) {
        pixel &= 0x00FFFFFF;
    }
    const pxengine::PictureResult result = DecodePicture(pxtest::WritePng(image, true));
    ASSERT_TRUE(result.picture) << result.error;
    EXPECT_FALSE(result.picture->hasAlpha);
    // The expected pixels are the untouched reference, so alpha 0 must come back as 0xFF and not
    // merely leave hasAlpha unset.
    EXPECT_EQ(result.picture->pixels, Reference(15, 8, 8, 8).pixels);
}

TEST(PictureDecoder, OpaquePngDecodesToTheReferencePixels) {
    const Image image = Reference(15, 8, 8, 8);
    const pxengine::PictureResult result = DecodePicture(pxtest::WritePng(image, false));
    ASSERT_TRUE(result.picture) << result.error;
    EXPECT_EQ(result.picture->pixels, image.pixels);
}

// A larger picture than the reference, with more rows than the interlacing
// passes step over, so that the interlaced data is longer than a plain
// picture's of the same size.
TEST(PictureDecoder, InterlacedPngDecodesToThePixels) {
    // Each row of each interlacing pass has its own filter byte. At 150 rows the seven passes have
    // 282 rows between them, so the data is 132 bytes longer than a plain picture's, and a size
    // limit reckoned from 150 rows would refuse it. The width of 201 also leaves the last block of
    // 8 columns incomplete.
    const Image image = pxtest::Noise(201, 150, 31);
    const pxengine::PictureResult result = DecodePicture(
        pxtest::WriteRgbPngData(image.width, image.height, true, pxtest::InterlacedRgbRows(image)));
    ASSERT_TRUE(result.picture) << result.error;
    EXPECT_EQ(result.picture->pixels, image.pixels);
}

// Overwrites a little-endian field of a file.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> file, std::size_t offset,
                                  std::uint32_t value, int bytes) {
    // The low byte goes first, as BMP stores its fields. PNG fields are big-endian, so callers
    // pass those values with the bytes reversed. The field must lie within the file, as nothing
    // here extends it. The file is a copy, which lets calls be nested to change several fields.
    for (int i = 0; i < bytes; ++i) {
        file[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return file;
}

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> file, std::size_t keep) {
    // keep must not exceed the file's size, or resize would append zeros instead of cutting.
    file.resize(keep);
    return file;
}

struct BadFileCase {
    std::string name;
    std::vector<std::uint8_t> file;
    // A case-sensitive piece of the message. It shows that the file was refused for the intended
    // reason and not by some other check.
    std::string errorMentions;
};

void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name << " (" << c.file.size() << " bytes)";
}

class BadFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadFile, GivesAnErrorNamingTheProblem) {
    const pxengine::PictureResult result = DecodePicture(GetParam().file);
    EXPECT_FALSE(result.picture);
    EXPECT_NE(result.error.find(GetParam().errorMentions), std::string::npos) << result.error;
}

std::vector<BadFileCase> BadFiles() {
    const std::vector<std::uint8_t> bmp =
        pxtest::WriteBmp(Reference(15, 8, 8, 8), Format(24, false, false));
    const std::vector<std::uint8_t> png = pxtest::WritePng(Reference(15, 8, 8, 8), false);
    // Only the 14 + 40 header bytes, with no pixels behind them. The oversized cases built on it
    // expect the size message, so the dimensions must be judged before the missing data is
    // noticed.
    const std::vector<std::uint8_t> bigBmpHeader = Truncated(bmp, 54);
    // BMP offsets used are 2 file size, 10 start of pixels, 14 header size, 18 width, 22 height,
    // 28 depth and 30 compression. In a PNG, width is at 16, height at 20 and the next chunk's
    // length at 33. Height 0x80000000 has no positive counterpart in 32 bits, so it cannot simply
    // be negated. Pixels starting at 26 = 14 + 12 leave a core header no room for its palette.
    // Patching a PNG leaves the header's checksum stale, so the size messages must not depend on
    // that checksum being right.
    return {
        {"Empty", {}, "empty"},
        {"WrongMagic",
         {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "not a BMP or PNG"},
        {"BmpMagicOnly", {'B', 'M'}, "not a BMP"},
        {"BmpHeaderCut", Truncated(bmp, 30), "truncated"},
        {"BmpPixelsCut", Truncated(bmp, bmp.size() - 1), "truncated"},
        {"BmpZeroWidth", Patched(bmp, 18, 0, 4), "empty or larger"},
        {"BmpZeroHeight", Patched(bmp, 22, 0, 4), "empty or larger"},
        {"BmpHugeWidth", Patched(bigBmpHeader, 18, 100000, 4), "empty or larger"},
        {"BmpHugeTopDownHeight", Patched(bigBmpHeader, 22, static_cast<std::uint32_t>(-16385), 4),
         "empty or larger"},
        {"BmpMostNegativeHeight", Patched(bigBmpHeader, 22, 0x80000000u, 4), "empty or larger"},
        {"BmpRunLength", Patched(Patched(bmp, 28, 8, 2), 30, 1, 4), "compression"},
        {"BmpOddDepth", Patched(bmp, 28, 7, 2), "depth"},
        {"BmpUnknownHeader", Patched(bmp, 14, 41, 4), "header"},
        {"BmpCoreHeaderWithoutPalette",
         Patched(
             Patched(pxtest::WriteBmp(Reference(2, 8, 8, 8), Format(1, false, false, 0, 0, 0, 12)),
                     10, 26, 4),
             2, 0, 4),
         "palette"},
        {"PngHeaderCut", Truncated(png, 20), "truncated"},
        {"PngDataCut", Truncated(png, png.size() - 20), "cannot decode"},
        {"PngHugeWidth", Patched(png, 16, 0x00FFFF00, 4), "empty or larger"},
        // The image data's chunk claims 1.29 GB (big-endian 4D 00 00 1D,
        // found by fuzzing): refused before the decoder allocates for it.
        {"PngChunkPastTheEnd", Patched(png, 33, 0x1D00004D, 4), "truncated PNG"},
        // 16384 x 16384 (big-endian 00 00 40 00) from a few dozen bytes.
        {"PngDataTooShortForItsSize", Patched(Patched(png, 16, 0x400000, 4), 20, 0x400000, 4),
         "cannot hold"},
        // A 4 x 4 picture whose data inflates to a megabyte: the decoder
        // would go on inflating, as it does when it reads zeros past the
        // end of a cut stream.
        {"PngDataInflatingPastThePicture",
         pxtest::WriteRgbPngData(4, 4, false, std::vector<std::uint8_t>(1 << 20, 0)),
         "inflates past"},
        {"PngZeroHeight", Patched(png, 20, 0, 4), "empty or larger"},
    };
}

// ValuesIn copies the cases, so the temporary vector need not outlive this statement.
INSTANTIATE_TEST_SUITE_P(Malformed, BadFile, testing::ValuesIn(BadFiles()), pxtest::CaseName());

}  // namespace
