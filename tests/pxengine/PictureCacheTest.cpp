#include "pxengine/PictureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/TempFolder.h"
#include "tests/pxengine/TestImages.h"

namespace {

TEST(PictureCache, KeepsAPictureUntilItsFileChanges) {
    pxtest::TempFolder folder;
    const std::string path = folder.Write("a.bmp", pxtest::WriteBmp(pxtest::Noise(4, 3, 1), {}));
    pxengine::PictureCache cache;
    std::string error;
    const auto first = cache.Get(path, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(cache.Get(path, error), first);

    folder.Write("a.bmp", pxtest::WriteBmp(pxtest::Noise(5, 3, 2), {}));
    // Same size is possible with another picture: the time stamp tells.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    const auto second = cache.Get(path, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->width, 5);

    std::filesystem::remove(path);
    EXPECT_FALSE(cache.Get(path, error));
    EXPECT_NE(error.find("a.bmp"), std::string::npos) << error;
}

TEST(PictureCache, ReportsAnUndecodableFile) {
    pxtest::TempFolder folder;
    const std::string path = folder.Write("bad.bmp", {'B', 'M', 1, 2, 3});
    pxengine::PictureCache cache;
    std::string error;
    EXPECT_FALSE(cache.Get(path, error));
    EXPECT_NE(error.find("bad.bmp"), std::string::npos) << error;
}

}  // namespace
