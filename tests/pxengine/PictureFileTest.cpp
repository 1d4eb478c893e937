// What a picture file is refused for before it is decoded: no regular file,
// too large a file, headers of no picture or of one beyond the limits.
#include "pxengine/PictureFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/CaseName.h"
#include "tests/pxengine/PngWriter.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::PictureFault;

// Overwrites a field of a file, least significant byte first unless
// `bigEndian`.
std::vector<std::uint8_t> Patched(std::vector<std::uint8_t> file, std::size_t offset,
                                  std::uint32_t value, bool bigEndian = false) {
    for (int i = 0; i < 4; ++i) {
        file[offset + static_cast<std::size_t>(bigEndian ? 3 - i : i)] =
            static_cast<std::uint8_t>(value >> (8 * i));
    }
    return file;
}

constexpr char kName[] = "pic2.bmp";

// The file kName of `bytes` that starts with `start` and holds zeros after
// it; the system stores no zeros for it where it can (a sparse file).
void WriteLong(const pxtest::TempFolder& folder, const std::vector<std::uint8_t>& start,
               std::uintmax_t bytes) {
    std::filesystem::resize_file(folder.Write(kName, start), bytes);
}

struct RefusalCase {
    std::string name;
    std::function<void(const pxtest::TempFolder&)> make;
    PictureFault fault;
    std::string errorMentions;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureFileRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(PictureFileRefusal, SaysWhy) {
    pxtest::TempFolder folder;
    const std::filesystem::path path = folder.Path() / kName;
    GetParam().make(folder);
    const pxengine::PictureResult result = pxengine::LoadPictureFile(path.string());
    EXPECT_FALSE(result.picture);
    EXPECT_EQ(result.fault, GetParam().fault);
    EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(GetParam().errorMentions), std::string::npos) << result.error;
}

std::vector<std::uint8_t> SmallPng() {
    return pxtest::WritePng(pxtest::Noise(5, 3, 1), false);
}
std::vector<std::uint8_t> SmallBmp() {
    return pxtest::WriteBmp(pxtest::Noise(5, 3, 1), {});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFileRefusal,
    testing::Values(
        RefusalCase{"Folder",
                    [](const pxtest::TempFolder& folder) {
                        std::filesystem::create_directory(folder.Path() / kName);
                    },
                    PictureFault::NotAFile, "not a regular file"},
        RefusalCase{"Empty", [](const pxtest::TempFolder& folder) { folder.Write(kName, {}); },
                    PictureFault::Unreadable, "empty file"},
        // Larger than any picture file pixhound reads: refused by its size.
        RefusalCase{"GigabyteOfZeros",
                    [](const pxtest::TempFolder& folder) { WriteLong(folder, {}, 1ull << 30); },
                    PictureFault::TooLarge, "1073741824 bytes"},
        // Within that size, its first bytes show it is no picture.
        RefusalCase{"HundredsOfMegabytesOfZeros",
                    [](const pxtest::TempFolder& folder) { WriteLong(folder, {}, 300ull << 20); },
                    PictureFault::Unreadable, "not a BMP or PNG"},
        // A few hundred bytes that claim 16384 x 16384 pixels, a gigabyte
        // decoded.
        RefusalCase{"PngClaimingAGigabyte",
                    [](const pxtest::TempFolder& folder) {
                        folder.Write(
                            kName, Patched(Patched(SmallPng(), 16, 16384, true), 20, 16384, true));
                    },
                    PictureFault::TooLarge, "16384 x 16384"},
        RefusalCase{"PngOneRowOverTheLimit",
                    [](const pxtest::TempFolder& folder) {
                        folder.Write(kName,
                                     Patched(Patched(SmallPng(), 16, 16384, true), 20, 4097, true));
                    },
                    PictureFault::TooLarge, "too large"},
        RefusalCase{"BmpWiderThanTheLimit",
                    [](const pxtest::TempFolder& folder) {
                        folder.Write(kName, Patched(SmallBmp(), 18, 16385));
                    },
                    PictureFault::TooLarge, "16385 x 3"},
        // Rows top-down: a negative height counts by its size.
        RefusalCase{"BmpTopDownTallerThanTheLimit",
                    [](const pxtest::TempFolder& folder) {
                        folder.Write(kName,
                                     Patched(SmallBmp(), 22, static_cast<std::uint32_t>(-16385)));
                    },
                    PictureFault::TooLarge, "5 x 16385"},
        // Half a gigabyte that claims 8192 x 8193: the header refuses it,
        // before the rest is read.
        RefusalCase{"LongBmpOverTheLimit",
                    [](const pxtest::TempFolder& folder) {
                        WriteLong(folder, Patched(Patched(SmallBmp(), 18, 8192), 22, 8193),
                                  500ull << 20);
                    },
                    PictureFault::TooLarge, "8192 x 8193"}),
    pxtest::CaseName());

// Decoding from memory holds to the same limit: the sides are within it but
// not the pixels.
TEST(PictureDecoderLimits, APictureOverTheLimitInMemoryIsTooLarge) {
    pxtest::BmpFormat oneBit;
    oneBit.bitsPerPixel = 1;
    const pxengine::PictureResult result =
        pxengine::DecodePicture(pxtest::WriteBmp(pxtest::Filled(8192, 8193, 0xFF000000u), oneBit));
    EXPECT_FALSE(result.picture);
    EXPECT_EQ(result.fault, PictureFault::TooLarge);
    EXPECT_NE(result.error.find("8192 x 8193"), std::string::npos) << result.error;
}

}  // namespace
