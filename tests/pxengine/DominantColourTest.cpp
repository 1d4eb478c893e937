#include "pxengine/DominantColour.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::DominantColour;
using pxengine::Image;

// The plain count, colour by colour in a map.
DominantColour Counted(const Image& picture) {
    std::map<std::uint32_t, int> counts;
    DominantColour dominant;
    for (std::uint32_t pixel : picture.pixels) {
        if (picture.hasAlpha && (pixel >> 24) == 0) continue;
        ++counts[pixel & 0xFFFFFF];
        ++dominant.comparedPx;
    }
    for (const auto& [rgb, count] : counts) {
        if (count > dominant.colourPx) {
            dominant.colourPx = count;
            dominant.rgb = rgb;
        }
    }
    return dominant;
}

void ExpectSame(const DominantColour& found, const DominantColour& expected) {
    EXPECT_EQ(found.rgb, expected.rgb);
    EXPECT_EQ(found.colourPx, expected.colourPx);
    EXPECT_EQ(found.comparedPx, expected.comparedPx);
    EXPECT_DOUBLE_EQ(found.share,
                     expected.comparedPx == 0
                         ? 0.0
                         : static_cast<double>(expected.colourPx) / expected.comparedPx);
}

// Few colours, so that counts tie often; transparent pixels among them, and
// colours that differ only in their alpha or in either half of their bits.
TEST(DominantColour, AgreesWithThePlainCountOnRandomPictures) {
    std::minstd_rand engine(7);
    const auto random = [&engine] { return static_cast<std::uint32_t>(engine()); };
    for (int round = 0; round < 200; ++round) {
        Image picture = pxtest::Filled(1 + static_cast<int>(random() % 40),
                                       1 + static_cast<int>(random() % 30), 0);
        picture.hasAlpha = round % 2 == 0;
        std::vector<std::uint32_t> palette(1 + random() % 6);
        for (std::uint32_t& colour : palette) {
            colour = random() % 3 == 0 ? random() : (random() % 4) << (12 * (random() % 2));
        }
        for (std::uint32_t& pixel : picture.pixels) {
            pixel = (palette[random() % palette.size()] & 0xFFFFFF) |
                    (random() % 5 == 0 ? 0u : 0xFF000000u);
        }
        SCOPED_TRACE(round);
        ExpectSame(pxengine::FindDominantColour(picture), Counted(picture));
    }
}

// Every colour once: the smallest wins the tie, and the count takes no
// table of every colour.
TEST(DominantColour, APictureOfEveryColourOnce) {
    Image picture = pxtest::Filled(4096, 4096, 0);
    for (std::uint32_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = 0xFF000000u | (0xFFFFFFu - i);
    }
    ExpectSame(pxengine::FindDominantColour(picture), DominantColour{0, 1, 4096 * 4096, 0.0});
}

TEST(DominantColour, NothingComparedInAWhollyTransparentPicture) {
    Image picture = pxtest::Filled(3, 3, 0x00FFFFFFu);
    picture.hasAlpha = true;
    ExpectSame(pxengine::FindDominantColour(picture), DominantColour{});
}

}  // namespace
