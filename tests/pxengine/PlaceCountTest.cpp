// Counting places piece by piece with a limit: the count is FindMatchPlaces'
// over the whole area, cut at the limit, whatever the pieces' borders cut
// through: copies and look-alikes straddling them, neighbourhoods reaching
// across them, areas that do not start at the image's corner.
#include "pxengine/PlaceCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "pxengine/MatchPlaces.h"
#include "tests/pxengine/CaseName.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::Image;
using pxengine::PixelRect;
using pxengine::PlaceCount;

constexpr std::uint32_t kPanel = 0xFFD4D0C8u;

struct Scene {
    Image image;
    Image picture;
};

// Text-like specks on a panel, and a picture cut around one of them: mostly
// panel, it reaches 0.70 nearly everywhere, and its places lie wherever the
// specks leave a best position, hundreds of them, across every piece border.
Scene SpeckledPanel(std::uint32_t seed) {
    std::mt19937 random(seed);
    Scene scene{pxtest::Filled(700, 300, kPanel), {}};
    for (int i = 0; i < 260; ++i) {
        pxtest::Paste(scene.image, pxtest::Noise(3, 4, static_cast<std::uint32_t>(random())),
                      static_cast<int>(random() % 696), static_cast<int>(random() % 295));
    }
    scene.picture = pxtest::Crop(scene.image, 300, 100, 24, 14);
    return scene;
}

// Noise with copies of a noise picture, some touched up into look-alikes,
// many of them close together near the pieces' borders (x = 256, y = 64 and
// their multiples, in positions).
Scene ScatteredCopies(std::uint32_t seed) {
    std::mt19937 random(seed);
    Scene scene{pxtest::Noise(700, 300, seed), pxtest::Noise(20, 12, seed + 1)};
    for (int i = 0; i < 70; ++i) {
        const int nearX = 256 * static_cast<int>(1 + random() % 2) - 25;
        const int nearY = 64 * static_cast<int>(1 + random() % 3) - 14;
        const bool nearBorder = random() % 2 == 0;
        const int x =
            nearBorder ? nearX + static_cast<int>(random() % 30) : static_cast<int>(random() % 680);
        const int y =
            nearBorder ? nearY + static_cast<int>(random() % 16) : static_cast<int>(random() % 288);
        Image copy = scene.picture;
        for (auto touched = random() % 40; touched > 0; --touched) {
            copy.pixels[random() % copy.pixels.size()] ^= 0x00FFFFFFu;
        }
        pxtest::Paste(scene.image, copy, x, y);
    }
    return scene;
}

struct CountCase {
    std::string name;
    Scene (*scene)(std::uint32_t);
    PixelRect area;
    double similarity;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class PlaceCounts : public testing::TestWithParam<CountCase> {};

TEST_P(PlaceCounts, AreThePlacesOfTheWholeAreaCutAtTheLimit) {
    const CountCase& c = GetParam();
    pxengine::PictureFinder finder;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        const Scene scene = c.scene(seed);
        const int all = static_cast<int>(
            pxengine::FindMatchPlaces(finder, scene.image, c.area, scene.picture, {}, c.similarity)
                .size());
        ASSERT_GT(all, 1) << "seed " << seed << ": the scene shows no places to count";
        for (const int limit : {1, 2, all / 2 + 1, all, all + 1}) {
            const PlaceCount expected{std::min(all, limit), all >= limit};
            EXPECT_EQ(pxengine::CountMatchPlaces(finder, scene.image, c.area, scene.picture, {},
                                                 c.similarity, limit),
                      expected)
                << "seed " << seed << ", limit " << limit << ", " << all << " places in all";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceCounts,
    testing::Values(CountCase{"SpeckledPanel", SpeckledPanel, {0, 0, 700, 300}, 0.7},
                    CountCase{"SpeckledPanelInPartOfIt", SpeckledPanel, {37, 11, 650, 290}, 0.7},
                    CountCase{"SpeckledPanelStrictly", SpeckledPanel, {0, 0, 700, 300}, 0.95},
                    CountCase{"ScatteredCopies", ScatteredCopies, {0, 0, 700, 300}, 0.7},
                    CountCase{
                        "ScatteredCopiesInPartOfThem", ScatteredCopies, {-5, 3, 690, 800}, 0.8}),
    pxtest::CaseName());

TEST(PlaceCount, NothingToCountCountsNothing) {
    pxengine::PictureFinder finder;
    const Scene scene = SpeckledPanel(1);
    const auto count = [&](const PixelRect& area, const Image& picture, int limit) {
        return pxengine::CountMatchPlaces(finder, scene.image, area, picture, {}, 0.7, limit);
    };
    EXPECT_EQ(count({0, 0, 700, 300}, scene.picture, 0), PlaceCount{}) << "a limit of none";
    EXPECT_EQ(count({0, 0, 20, 300}, scene.picture, 10), PlaceCount{}) << "an area too narrow";
    EXPECT_EQ(count({800, 0, 900, 300}, scene.picture, 10), PlaceCount{}) << "beside the image";
    EXPECT_EQ(count({0, 0, 700, 300}, Image{}, 10), PlaceCount{}) << "an empty picture";
    EXPECT_EQ(count({0, 0, 700, 300}, pxtest::Noise(24, 14, 99), 10), PlaceCount{})
        << "a picture found nowhere";
}

}  // namespace
