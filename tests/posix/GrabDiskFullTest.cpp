// pixhound-grab's picture on a disk that fills up while it is written: the
// failure is reported and no part of a file stays under the name, whether
// the name was new or held an older picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "os/Utf8Path.h"
#include "tests/fakes/TempFolder.h"
#include "tests/posix/FileSizeLimit.h"
#include "tests/pxengine/TestImages.h"
#include "tools/pixhound-grab/Bmp24File.h"

namespace {

TEST(GrabDiskFull, APictureThatDoesNotFitIsReportedAndNoPartIsLeft) {
    const pxtest::TempFolder folder;
    const pxengine::Image picture = pxtest::Noise(40, 30, 8);
    const std::filesystem::path older = folder.Path() / "图1.bmp";
    folder.Write("图1.bmp", std::vector<std::uint8_t>(64, 0x42));
    for (const std::filesystem::path& path : {folder.Path() / "新.bmp", older}) {
        const std::string name = os::Utf8FromPath(path);
        std::string error;
        {
            const pxtest::FileSizeLimit full(1000);
            ASSERT_TRUE(full.Set());
            EXPECT_FALSE(pxgrab::SaveBmp24(name, picture, error)) << name;
        }
        EXPECT_EQ(error, "cannot write " + name + " whole (is the disk full?)");
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
    }
    // With room again the same call writes it whole.
    std::string error;
    EXPECT_TRUE(pxgrab::SaveBmp24(os::Utf8FromPath(older), picture, error)) << error;
    EXPECT_EQ(std::filesystem::file_size(older), pxgrab::EncodeBmp24(picture).size());
}

}  // namespace
