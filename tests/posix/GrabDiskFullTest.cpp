// pixhound-grab's picture on a disk that fills up while it is written: the
// failure is reported, no part of the new picture is left, and an older
// picture of that name stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "os/Utf8Path.h"
#include "tests/fakes/TempFolder.h"
#include "tests/posix/FileSizeLimit.h"
#include "tests/pxengine/TestImages.h"
#include "tools/pixhound-grab/Bmp24File.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GrabDiskFull, APictureThatDoesNotFitIsReportedAndTheOlderPictureStays) {
    const pxtest::TempFolder folder;
    const pxengine::Image picture = pxtest::Noise(40, 30, 8);
    const std::filesystem::path older = folder.Path() / "图1.bmp";
    const std::vector<std::uint8_t> olderBytes(64, 0x42);
    folder.Write("图1.bmp", olderBytes);
    const std::filesystem::path fresh = folder.Path() / "新.bmp";
    for (const std::filesystem::path& path : {fresh, older}) {
        const std::string name = os::Utf8FromPath(path);
        std::string error;
        {
            const pxtest::FileSizeLimit full(1000);
            ASSERT_TRUE(full.Set());
            EXPECT_FALSE(pxgrab::SaveBmp24(name, picture, error)) << name;
        }
        EXPECT_EQ(error, "cannot write " + name + " whole (is the disk full?)");
    }
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(Bytes(older), olderBytes);
    // Nothing but the older picture: no part of a new one anywhere.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
    // With room again the same call writes it whole.
    std::string error;
    EXPECT_TRUE(pxgrab::SaveBmp24(os::Utf8FromPath(older), picture, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(older), pxgrab::EncodeBmp24(picture).size());
}

}  // namespace
