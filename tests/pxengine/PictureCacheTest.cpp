#include "pxengine/PictureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::EngineFailure;
using pxengine::Image;
using Picture = std::shared_ptr<const Image>;

Picture Get(pxengine::PictureCache& cache, const std::string& path) {
    std::string error;
    const auto picture = cache.Get(path, error);
    EXPECT_TRUE(picture) << error;
    return picture ? *picture : nullptr;
}

// What one held picture counts against the capacity, as the cache counts it.
std::size_t HeldBytesOfOne(const std::string& path) {
    pxengine::PictureCache probe;
    Get(probe, path);
    return probe.HeldBytes();
}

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
// nor the other way round: the user is told different things. A folder of
// the picture's name is no file at all.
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
        {(folder.Path() / "folder.bmp").string(), EngineFailure::PictureNotAFile},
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

// Another picture of the same size put in its place with the time of the
// old one, as unpacking an archive over the folder does, is still noticed.
TEST(PictureCache, APictureReplacedKeepingSizeAndTimeIsReadAfresh) {
    pxtest::TempFolder folder;
    const auto keptTime = std::chrono::floor<std::chrono::seconds>(
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    const std::string path = folder.Write("a.bmp", pxtest::WriteBmp(pxtest::Noise(4, 3, 1), {}));
    std::filesystem::last_write_time(path, keptTime);
    pxengine::PictureCache cache;
    const Picture first = Get(cache, path);
    ASSERT_TRUE(first);
    // Apart by more than the coarsest change-time tick of the systems here.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const std::string other = folder.Write("b.bmp", pxtest::WriteBmp(pxtest::Noise(4, 3, 2), {}));
    std::filesystem::last_write_time(other, keptTime);
    ASSERT_EQ(std::filesystem::file_size(other), std::filesystem::file_size(path));
    std::filesystem::rename(other, path);

    const Picture second = Get(cache, path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pixels, pxtest::Noise(4, 3, 2).pixels);
}

// The pictures held never take more than the capacity; making room drops
// the one used longest ago, and a use counts as recent.
TEST(PictureCache, HoldsAtMostItsCapacityDroppingTheLeastRecentlyUsed) {
    pxtest::TempFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(folder.Write("p" + std::to_string(i) + ".bmp",
                                     pxtest::WriteBmp(pxtest::Noise(20, 10, i), {})));
    }
    const std::size_t one = HeldBytesOfOne(paths[0]);
    ASSERT_GT(one, 20u * 10u * 4u);
    // Room for three, not four.
    pxengine::PictureCache cache(3 * one + one / 2);
    const Picture p0 = Get(cache, paths[0]);
    const Picture p1 = Get(cache, paths[1]);
    const Picture p2 = Get(cache, paths[2]);
    EXPECT_EQ(Get(cache, paths[0]), p0) << "held";
    // Recent first: p0, p2, p1. The fourth pushes out p1.
    const Picture p3 = Get(cache, paths[3]);
    EXPECT_EQ(cache.HeldPictures(), 3u);
    EXPECT_EQ(cache.HeldBytes(), 3 * one);
    EXPECT_EQ(Get(cache, paths[2]), p2);
    EXPECT_EQ(Get(cache, paths[0]), p0);
    EXPECT_EQ(Get(cache, paths[3]), p3);
    // Now p3, p0, p2: p1 comes back read afresh and pushes out p2.
    const Picture p1Again = Get(cache, paths[1]);
    EXPECT_NE(p1Again, p1);
    EXPECT_EQ(p1Again->pixels, p1->pixels);
    EXPECT_EQ(Get(cache, paths[3]), p3);
    EXPECT_EQ(Get(cache, paths[0]), p0);
    EXPECT_NE(Get(cache, paths[2]), p2);
    EXPECT_LE(cache.HeldBytes(), 3 * one + one / 2);

    // A picture that fails to load is held no more, and frees its room.
    std::filesystem::resize_file(paths[2], 0);
    std::string error;
    EXPECT_EQ(cache.Get(paths[2], error).Failure(), EngineFailure::PictureUnreadable);
    EXPECT_EQ(cache.HeldPictures(), 2u);
    EXPECT_EQ(cache.HeldBytes(), 2 * one);
}

// One picture bigger than the whole capacity is used but not held, and
// pushes out nothing.
TEST(PictureCache, APictureBiggerThanTheCapacityIsUsedButNotHeld) {
    pxtest::TempFolder folder;
    const std::string small = folder.Write("s.bmp", pxtest::WriteBmp(pxtest::Noise(8, 8, 1), {}));
    const std::string big = folder.Write("b.bmp", pxtest::WriteBmp(pxtest::Noise(64, 64, 2), {}));
    pxengine::PictureCache cache(2 * HeldBytesOfOne(small));
    const Picture held = Get(cache, small);
    const Picture first = Get(cache, big);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 64);
    EXPECT_NE(Get(cache, big), first) << "read afresh each time";
    EXPECT_EQ(cache.HeldPictures(), 1u);
    EXPECT_EQ(Get(cache, small), held);
}

// The tool's own capacity: two of the largest pictures and 64 MB besides.
// Pictures of 32 MB each (4096 x 2048 at 32 bits, small on disk at 1 bit a
// pixel): seventeen fit, the eighteenth pushes out the oldest.
TEST(PictureCache, HoldsTwoOfTheLargestPicturesAndSixtyFourMegabytesByDefault) {
    pxtest::TempFolder folder;
    pxtest::BmpFormat oneBit;
    oneBit.bitsPerPixel = 1;
    constexpr std::size_t kCapacity = std::size_t{576} << 20;
    static_assert(pxengine::PictureCache::kDefaultCapacityBytes == kCapacity);
    pxengine::PictureCache cache;
    std::vector<std::string> paths;
    std::vector<Picture> pictures;
    const std::string first =
        folder.Write("big0.bmp", pxtest::WriteBmp(pxtest::Filled(4096, 2048, 0xFF102030u), oneBit));
    for (int i = 0; i < 20; ++i) {
        paths.push_back((folder.Path() / ("big" + std::to_string(i) + ".bmp")).string());
        if (i > 0) std::filesystem::copy_file(first, paths.back());
        pictures.push_back(Get(cache, paths.back()));
        EXPECT_LE(cache.HeldBytes(), kCapacity) << i;
    }
    EXPECT_EQ(cache.HeldPictures(), 17u);
    EXPECT_GT(cache.HeldBytes(), 17 * (std::size_t{32} << 20));
    for (int i = 19; i >= 3; --i) EXPECT_EQ(Get(cache, paths[i]), pictures[i]) << i;
    EXPECT_NE(Get(cache, paths[2]), pictures[2]);
}

// A scan searches its pictures in turn, pass after pass: each is decoded
// once, however large, as long as it is within the decoder's limits. (Two
// screenshots of 3000 x 3000 took more than the old capacity of 64 MB and
// were decoded again at every search.)
TEST(PictureCache, DecodesEachPictureOfAScanOnce) {
    pxtest::TempFolder folder;
    const std::vector<std::string> paths = {
        folder.Write("a.bmp", pxtest::WriteBmp(pxtest::Noise(3000, 3000, 1), {})),
        folder.Write("b.bmp", pxtest::WriteBmp(pxtest::Noise(3000, 3000, 2), {})),
        folder.Write("c.bmp", pxtest::WriteBmp(pxtest::Noise(20, 10, 3), {}))};
    pxengine::PictureCache cache;
    for (int pass = 0; pass < 3; ++pass) {
        for (const std::string& path : paths) ASSERT_TRUE(Get(cache, path));
    }
    EXPECT_EQ(cache.Decodes(), 3u);
    EXPECT_EQ(cache.HeldPictures(), 3u);
}

// The largest picture the decoder takes (16384 x 4096, 256 MB decoded) is
// held; one more row is refused as too large, without being decoded.
TEST(PictureCache, HoldsTheLargestPictureAndRefusesALargerOne) {
    pxtest::TempFolder folder;
    pxtest::BmpFormat oneBit;
    oneBit.bitsPerPixel = 1;
    std::vector<std::uint8_t> bytes =
        pxtest::WriteBmp(pxtest::Filled(16384, 4096, 0xFF102030u), oneBit);
    const std::string largest = folder.Write("largest.bmp", bytes);
    // The header's height, one row more: the header alone refuses it.
    bytes[22] = 4097 & 0xFF;
    bytes[23] = 4097 >> 8;
    const std::string larger = folder.Write("larger.bmp", bytes);
    pxengine::PictureCache cache;
    const Picture held = Get(cache, largest);
    ASSERT_TRUE(held);
    EXPECT_EQ(Get(cache, largest), held);
    std::string error;
    EXPECT_EQ(cache.Get(larger, error).Failure(), EngineFailure::PictureTooLarge);
    EXPECT_NE(error.find("16384 x 4097"), std::string::npos) << error;
    EXPECT_EQ(cache.Decodes(), 1u);
}

// Switching among three task folders of ten pictures a thousand times, each
// switch followed by a search of every picture, holds no more than the
// capacity at any moment; what it holds at the end is the last folder's.
TEST(PictureCache, AThousandTaskSwitchesStayWithinTheCapacity) {
    pxtest::TempFolder folder;
    std::vector<std::vector<std::string>> tasks(3);
    for (int task = 0; task < 3; ++task) {
        const std::string name = "pictures" + std::to_string(task + 1);
        std::filesystem::create_directory(folder.Path() / name);
        for (int n = 1; n <= 10; ++n) {
            tasks[task].push_back(folder.Write(
                name + "/" + std::to_string(n) + ".bmp",
                pxtest::WriteBmp(pxtest::Noise(24, 16, static_cast<std::uint32_t>(task * 10 + n)),
                                 {})));
        }
    }
    // Room for fifteen of the thirty.
    const std::size_t capacity = 15 * HeldBytesOfOne(tasks[0][0]) + 100;
    pxengine::PictureCache cache(capacity);
    std::size_t mostBytes = 0;
    std::vector<Picture> last;
    for (int switchCount = 0; switchCount < 1000; ++switchCount) {
        last.clear();
        for (const std::string& path : tasks[switchCount % 3]) {
            last.push_back(Get(cache, path));
            mostBytes = std::max(mostBytes, cache.HeldBytes());
        }
    }
    EXPECT_LE(mostBytes, capacity);
    EXPECT_EQ(cache.HeldPictures(), 15u);
    const std::vector<std::string>& lastTask = tasks[999 % 3];
    for (std::size_t i = 0; i < lastTask.size(); ++i) {
        EXPECT_EQ(Get(cache, lastTask[i]), last[i]) << lastTask[i];
    }
}

}  // namespace
