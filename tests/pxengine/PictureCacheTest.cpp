#include "pxengine/PictureCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::EngineFailure;

TEST(PictureCache, KeepsAPictureUntilItsFileChanges) {
    pxtest::TempFolder folder;
    const std::string path = folder.Write("a.bmp", pxtest::WriteBmp(pxtest::Noise(4, 3, 1), {}));
    pxengine::PictureCache cache;
    std::string error;
    const auto first = cache.Get(path, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(*cache.Get(path, error), *first);

    folder.Write("a.bmp", pxtest::WriteBmp(pxtest::Noise(5, 3, 2), {}));
    // Same size is possible with another picture: the time stamp tells.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    const auto second = cache.Get(path, error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ((*second)->width, 5);

    std::filesystem::remove(path);
    EXPECT_EQ(cache.Get(path, error).Failure(), EngineFailure::PictureMissing);
    EXPECT_NE(error.find("a.bmp"), std::string::npos) << error;
}

// A file that is there but is no picture must not pass for an absent one,
// nor the other way round: the user is told different things.
TEST(PictureCache, TellsAMissingFileFromAnUnreadableOne) {
    pxtest::TempFolder folder;
    const std::string undecodable = folder.Write("bad.bmp", {'B', 'M', 1, 2, 3});
    const std::string text = folder.Write("text.bmp", {'h', 'i', '\n'});
    std::filesystem::create_directory(folder.Path() / "folder.bmp");
    const struct {
        std::string path;
        EngineFailure failure;
    } cases[] = {
        {undecodable, EngineFailure::PictureUnreadable},
        {text, EngineFailure::PictureUnreadable},
        {(folder.Path() / "folder.bmp").string(), EngineFailure::PictureUnreadable},
        {(folder.Path() / "absent.bmp").string(), EngineFailure::PictureMissing},
        {(folder.Path() / "absent" / "a.bmp").string(), EngineFailure::PictureMissing},
        {text + "/a.bmp", EngineFailure::PictureMissing},
    };
    pxengine::PictureCache cache;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(cache.Get(c.path, error).Failure(), c.failure) << c.path;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
}

}  // namespace
