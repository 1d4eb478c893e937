// The BMP files pixhound-grab writes: the engine's own decoder reads every
// pixel back as it was, rows padded whatever the width, and a file is
// either written whole under its name or not there.
#include "tools/pixhound-grab/Bmp24File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <span>

#include "os/Utf8Path.h"
#include "pxengine/PictureDecoder.h"
#include "pxengine/PictureFile.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/TestImages.h"

namespace {

// Round-trip and failure tests for the 24-bit BMP writer. One encodes noise pictures in memory,
// checks header fields and row padding byte by byte, then decodes the bytes and compares pixels.
// The other two go through SaveBmp24 and look at what is left on disk after a success and after a
// failure. Le32 reads the little-endian header fields, with no bounds check of its own, so a test
// checks the file's size before calling it.
std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // The first three bytes are shifted as int, which they fit; the top one is cast first, as a
    // byte of 128 or more shifted left by 24 would not fit a signed int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The sizes are asserted first, so the pixels are compared only between pictures of one size. A
// failed ASSERT leaves this helper alone; the calling test goes on.
void ExpectSamePixels(const pxengine::Image& read, const pxengine::Image& written) {
    ASSERT_EQ(read.width, written.width);
    ASSERT_EQ(read.height, written.height);
    EXPECT_FALSE(read.hasAlpha);
    EXPECT_EQ(pxtest::DifferenceFromPart(read, written, 0, 0), "");
}

TEST(Bmp24FileTest, TheDecoderReadsBackEveryPixelAtEveryRowPadding) {
    // Widths of every padding a 24-bit row can need (3 * width modulo 4).
    for (const int widthPx : {1, 2, 3, 4, 5, 7, 33}) {
        for (const int heightPx : {1, 3}) {
            SCOPED_TRACE(std::to_string(widthPx) + " x " + std::to_string(heightPx));
            const pxengine::Image picture = pxtest::Noise(widthPx, heightPx, 40u + widthPx);
            const std::vector<std::uint8_t> file = pxgrab::EncodeBmp24(picture);

            // Rounds the row up to a multiple of 4 bytes: width 5 has 15 bytes of colour and takes
            // 16, width 4 has 12 and needs no padding.
            const std::size_t rowBytes = (static_cast<std::size_t>(widthPx) * 3 + 3) / 4 * 4;
            // 54 bytes of headers come before the rows. The assertion also keeps the indexing
            // below inside the file.
            ASSERT_EQ(file.size(), 54 + rowBytes * heightPx);
            EXPECT_EQ(file[0], 'B');
            EXPECT_EQ(file[1], 'M');
            EXPECT_EQ(Le32(file, 2), file.size());
            EXPECT_EQ(Le32(file, 10), 54u);
            EXPECT_EQ(Le32(file, 18), static_cast<std::uint32_t>(widthPx));
            // Positive: bottom-up, the last row first.
            EXPECT_EQ(Le32(file, 22), static_cast<std::uint32_t>(heightPx));
            EXPECT_EQ(file[28], 24);
            // A pixel's low byte is stored first, so the file holds blue, green, red for a value
            // laid out as 0xAARRGGBB.
            const std::uint32_t lastRowFirst = picture.At(0, heightPx - 1);
            EXPECT_EQ(file[54], lastRowFirst & 0xFF);
            EXPECT_EQ(file[55], (lastRowFirst >> 8) & 0xFF);
            EXPECT_EQ(file[56], (lastRowFirst >> 16) & 0xFF);
            // Looks at the first stored row only, which is the picture's last. For width 5 that is
            // the one byte at 54 + 15.
            for (std::size_t pad = static_cast<std::size_t>(widthPx) * 3; pad < rowBytes; ++pad) {
                EXPECT_EQ(file[54 + pad], 0) << "padding byte " << pad;
            }

            const pxengine::PictureResult read = pxengine::DecodePicture(file);
            ASSERT_TRUE(read.picture) << read.error;
            ExpectSamePixels(*read.picture, picture);
        }
    }
}

TEST(Bmp24FileTest, SavesUnderAChineseNameAndReplacesALongerFileWhole) {
    const pxtest::TempFolder folder;
    const std::string name = os::Utf8FromPath(folder.Path() / os::PathFromUtf8("参考 图1.bmp"));
    // What was there is longer than the new picture's file.
    folder.Write("参考 图1.bmp", std::vector<std::uint8_t>(5000, 0xAB));
    const pxengine::Image picture = pxtest::Noise(13, 7, 5);
    std::string error;
    // A 13 x 7 picture takes 54 + 7 * 40 = 334 bytes, so a write over the old 5000 bytes without
    // cutting them off would show in the size below.
    ASSERT_TRUE(pxgrab::SaveBmp24(name, picture, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(os::PathFromUtf8(name)),
              pxgrab::EncodeBmp24(picture).size());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "a file besides the picture was left";
    const pxengine::PictureResult read = pxengine::LoadPictureFile(name);
    ASSERT_TRUE(read.picture) << read.error;
    ExpectSamePixels(*read.picture, picture);
}

TEST(Bmp24FileTest, AFileThatCannotBeMadeIsReportedAndNothingIsLeft) {
    const pxtest::TempFolder folder;
    const pxengine::Image picture = pxtest::Noise(4, 4, 6);
    struct Case {
        const char* name;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"InAMissingFolder", folder.Path() / os::PathFromUtf8("没有") / "a.bmp"},
        {"AFolderOfThatName", folder.Path()},
    };
    // Neither path can become a file: one lacks its parent folder, the other is itself an existing
    // folder.
    for (const Case& c : cases) {
        const std::string name = os::Utf8FromPath(c.path);
        std::string error;
        EXPECT_FALSE(pxgrab::SaveBmp24(name, picture, error)) << c.name;
        // rfind with start 0 can match only at the very beginning, so this asks that the message
        // starts with the full name; the system's reason after it is left open.
        EXPECT_EQ(error.rfind("cannot write " + name + ": ", 0), 0u) << c.name << ": " << error;
        EXPECT_FALSE(std::filesystem::exists(os::PathFromUtf8(name + ".partial"))) << c.name;
    }
    // A failed save must neither create the missing parent folder nor replace the folder that
    // bears the name.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / os::PathFromUtf8("没有")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

}  // namespace
