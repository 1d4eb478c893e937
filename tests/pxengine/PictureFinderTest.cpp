#include "pxengine/PictureFinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/pxengine/CaseName.h"
#include "tests/pxengine/ReferenceFinder.h"
#include "tests/pxengine/SimdLevels.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::ColorDelta;
using pxengine::Image;
using pxengine::PicturePosition;
using pxengine::PixelRect;
using pxengine::SimdLevel;
using pxtest::Crop;
using pxtest::Filled;
using pxtest::Noise;
using pxtest::Paste;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

struct Scene {
    Image image;
    Image picture;
    PixelRect area{-100000, -100000, 100000, 100000};
    ColorDelta delta;
    double similarity = 0.7;
};

Scene MakeScene(Image image, Image picture) {
    Scene scene;
    scene.image = std::move(image);
    scene.picture = std::move(picture);
    return scene;
}

struct FinderCase {
    std::string name;
    std::function<Scene()> scene;
    std::optional<PicturePosition> expected;
};

void PrintTo(const FinderCase& c, std::ostream* out) {
    *out << c.name;
}

// Replaces `count` pixels of the copy at (x, y) with colours the picture
// does not have.
void Spoil(Image& image, int x, int y, int widthPx, int count) {
    for (int i = 0; i < count; ++i) {
        image.pixels[static_cast<std::size_t>(y + i / widthPx) * image.width + x + i % widthPx] =
            0xFF000000u | static_cast<std::uint32_t>(i);
    }
}

Scene WithCopy(int widthPx, int heightPx, int x, int y, int spoiled, double similarity) {
    Scene scene = MakeScene(Noise(60, 40, 1), Noise(widthPx, heightPx, 2));
    Paste(scene.image, scene.picture, x, y);
    Spoil(scene.image, x, y, widthPx, spoiled);
    scene.similarity = similarity;
    return scene;
}

// The picture copied at (7, 9) with every pixel's channel at `shift` moved
// by `by`, searched with a delta of `allowed` in that channel only.
Scene ChannelShifted(int shift, int by, int allowed) {
    Scene scene = MakeScene(Noise(30, 30, 3), Filled(12, 5, 0));
    for (std::size_t i = 0; i < scene.picture.pixels.size(); ++i) {
        scene.picture.pixels[i] = 0xFF000000u | (0x101010u * static_cast<std::uint32_t>(i % 7 + 8));
    }
    Image moved = scene.picture;
    for (std::uint32_t& pixel : moved.pixels) {
        pixel = static_cast<std::uint32_t>(static_cast<int>(pixel) + (by << shift));
    }
    Paste(scene.image, moved, 7, 9);
    const auto value = static_cast<std::uint8_t>(allowed);
    scene.delta = shift == 16  ? ColorDelta{value, 0, 0}
                  : shift == 8 ? ColorDelta{0, value, 0}
                               : ColorDelta{0, 0, value};
    scene.similarity = 1.0;
    return scene;
}

// A picture whose left half is transparent and whose right half lies at
// (10, 4); the haystack has other colours under the left half.
Scene HalfTransparent(bool pictureCarriesAlpha) {
    Scene scene = MakeScene(Noise(40, 20, 4), Noise(10, 6, 5));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) {
            std::uint32_t& pixel = scene.picture.pixels[static_cast<std::size_t>(y) * 10 + x];
            if (x < 5) {
                pixel &= 0x00FFFFFF;
            } else {
                scene.image.pixels[static_cast<std::size_t>(4 + y) * 40 + 10 + x] = pixel;
            }
        }
    }
    scene.picture.hasAlpha = pictureCarriesAlpha;
    scene.similarity = 1.0;
    return scene;
}

// A 10 x 10 picture that is 91% white with a dark mark, lying at (22, 22)
// on a white panel from (20, 20) to (34, 34) in noise: positions at the
// panel's corner already reach 70%.
Scene FlatOnPanel() {
    Scene scene = MakeScene(Noise(60, 60, 6), Filled(10, 10, kWhite));
    Paste(scene.image, Filled(14, 14, kWhite), 20, 20);
    Paste(scene.picture, Filled(3, 3, kBlack), 4, 4);
    Paste(scene.image, scene.picture, 22, 22);
    return scene;
}

// A picture of 300 x 250 pixels, more than a 16-bit count holds, whose top
// 40 rows are opaque red and the rest transparent, on a red screen of its
// size: all 12000 compared pixels match, while every pixel under it is red.
Scene LargeMostlyTransparent() {
    constexpr std::uint32_t kRed = 0xFFFF0000;
    Scene scene = MakeScene(Filled(300, 250, kRed), Filled(300, 250, kRed & 0x00FFFFFF));
    Paste(scene.picture, Filled(300, 40, kRed), 0, 0);
    scene.picture.hasAlpha = true;
    scene.similarity = 1.0;
    return scene;
}

Scene TwoCopies(int x1, int y1, int x2, int y2) {
    Scene scene = MakeScene(Noise(50, 30, 7), Noise(6, 4, 8));
    Paste(scene.image, scene.picture, x1, y1);
    Paste(scene.image, scene.picture, x2, y2);
    scene.similarity = 1.0;
    return scene;
}

Scene Framed(PixelRect area, int x, int y) {
    Scene scene = MakeScene(Noise(40, 30, 9), Noise(8, 6, 10));
    Paste(scene.image, scene.picture, x, y);
    scene.area = area;
    return scene;
}

std::vector<FinderCase> FinderCases() {
    return {
        {"ExactHit", [] { return WithCopy(9, 7, 13, 8, 0, 1.0); }, PicturePosition{13, 8}},
        {"Absent", [] { return MakeScene(Noise(60, 40, 1), Noise(9, 7, 2)); }, std::nullopt},
        {"Exactly70Of100", [] { return WithCopy(10, 10, 31, 17, 30, 0.7); },
         PicturePosition{31, 17}},
        {"69Of100", [] { return WithCopy(10, 10, 31, 17, 31, 0.7); }, std::nullopt},
        {"Sim1OnePixelOff", [] { return WithCopy(9, 7, 13, 8, 1, 1.0); }, std::nullopt},
        {"RedAtDelta", [] { return ChannelShifted(16, 5, 5); }, PicturePosition{7, 9}},
        {"RedBeyondDelta", [] { return ChannelShifted(16, 5, 4); }, std::nullopt},
        {"GreenBelowAtDelta", [] { return ChannelShifted(8, -6, 6); }, PicturePosition{7, 9}},
        {"GreenBelowBeyondDelta", [] { return ChannelShifted(8, -6, 5); }, std::nullopt},
        {"BlueAtDelta", [] { return ChannelShifted(0, 3, 3); }, PicturePosition{7, 9}},
        {"BlueBeyondDelta", [] { return ChannelShifted(0, 3, 2); }, std::nullopt},
        {"OtherChannelsAtZeroDelta", [] { return ChannelShifted(16, 1, 0); }, std::nullopt},
        {"TransparentPixelsIgnored", [] { return HalfTransparent(true); }, PicturePosition{10, 4}},
        {"OpaquePictureComparedWhole", [] { return HalfTransparent(false); }, std::nullopt},
        {"LargeMostlyTransparentPicture", LargeMostlyTransparent, PicturePosition{0, 0}},
        {"FullyTransparentFindsNothing",
         [] {
             Scene scene = MakeScene(Filled(20, 20, 0), Filled(4, 4, 0));
             scene.picture.hasAlpha = true;
             return scene;
         },
         std::nullopt},
        {"PictureLargerThanArea",
         [] {
             return Framed({10, 10, 17, 40}, 10, 10);
         },
         std::nullopt},
        {"PictureLargerThanImage", [] { return MakeScene(Noise(5, 5, 1), Noise(6, 2, 1)); },
         std::nullopt},
        {"EmptyArea",
         [] {
             return Framed({10, 10, 10, 20}, 10, 10);
         },
         std::nullopt},
        {"SwappedArea",
         [] {
             return Framed({30, 20, 0, 0}, 10, 10);
         },
         std::nullopt},
        {"AreaClippedAtTopLeft",
         [] {
             return Framed({-50, -50, 10, 8}, 0, 0);
         },
         PicturePosition{0, 0}},
        {"AreaClippedAtBottomRight",
         [] {
             return Framed({20, 15, 500, 500}, 32, 24);
         },
         PicturePosition{32, 24}},
        {"PictureOutsideArea",
         [] {
             return Framed({0, 0, 20, 30}, 15, 3);
         },
         std::nullopt},
        {"AreaExactlyThePicture",
         [] {
             return Framed({15, 3, 23, 9}, 15, 3);
         },
         PicturePosition{15, 3}},
        {"TwoCopiesUpperFirst", [] { return TwoCopies(30, 20, 5, 3); }, PicturePosition{5, 3}},
        {"TwoCopiesSameRowLeftFirst", [] { return TwoCopies(30, 10, 12, 10); },
         PicturePosition{12, 10}},
        {"FlatPictureWhereItLies", FlatOnPanel, PicturePosition{22, 22}},
        {"BadSimilarityZero",
         [] {
             Scene scene = WithCopy(9, 7, 13, 8, 0, 0.0);
             return scene;
         },
         std::nullopt},
        {"BadSimilarityAboveOne", [] { return WithCopy(9, 7, 13, 8, 0, 1.01); }, std::nullopt},
    };
}

class FinderTable : public testing::TestWithParam<FinderCase> {};

TEST_P(FinderTable, FindsWhatTheRuleSays) {
    const Scene scene = GetParam().scene();
    EXPECT_EQ(pxtest::ReferenceFind(scene.image, scene.area, scene.picture, scene.delta,
                                    scene.similarity),
              GetParam().expected)
        << "the oracle disagrees with the table";
    for (SimdLevel level : pxtest::SupportedSimdLevels()) {
        pxengine::PictureFinder finder(level);
        EXPECT_EQ(pxengine::PositionOf(finder.Find(scene.image, scene.area, scene.picture,
                                                   scene.delta, scene.similarity)),
                  GetParam().expected)
            << "SIMD level " << static_cast<int>(level);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FinderTable, testing::ValuesIn(FinderCases()), pxtest::CaseName());

TEST(PictureFinder, FlatPictureReachesTheShareBeforeItsPlace) {
    // Guards the scene above: with its true place outside the area, the
    // panel alone still gives a hit, so the search must move to be right.
    const Scene scene = FlatOnPanel();
    EXPECT_TRUE(pxtest::ReferenceFind(scene.image, {0, 0, 31, 31}, scene.picture, scene.delta,
                                      scene.similarity));
}

class RandomScenes {
public:
    explicit RandomScenes(std::uint32_t seed) : m_random(seed) {}

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    std::mt19937 m_random;
};

// Makes `count` scenes with `make`, gives each a random delta and
// similarity, and holds a finder per supported SIMD level to the oracle on
// every one. Both outcomes must be well represented for the comparison to
// mean much.
void ExpectAgreementOnRandomScenes(std::uint32_t seed, int count,
                                   const std::function<Scene(RandomScenes&)>& make) {
    RandomScenes random(seed);
    const std::vector<SimdLevel> levels = pxtest::SupportedSimdLevels();
    std::vector<pxengine::PictureFinder> finders;
    for (SimdLevel level : levels) {
        finders.emplace_back(level);
    }
    int hits = 0;
    for (int n = 0; n < count; ++n) {
        Scene scene = make(random);
        scene.delta = random.Pick(0, 1) == 0
                          ? ColorDelta{}
                          : ColorDelta{static_cast<std::uint8_t>(random.Pick(0, 6)),
                                       static_cast<std::uint8_t>(random.Pick(0, 6)),
                                       static_cast<std::uint8_t>(random.Pick(0, 6))};
        scene.similarity =
            std::array{0.3, 0.5, 0.7, 0.85, 1.0}[static_cast<std::size_t>(random.Pick(0, 4))];
        const auto expected = pxtest::ReferenceFind(scene.image, scene.area, scene.picture,
                                                    scene.delta, scene.similarity);
        hits += expected ? 1 : 0;
        for (std::size_t i = 0; i < finders.size(); ++i) {
            ASSERT_EQ(pxengine::PositionOf(finders[i].Find(scene.image, scene.area, scene.picture,
                                                           scene.delta, scene.similarity)),
                      expected)
                << "scene " << n << ", SIMD level " << static_cast<int>(levels[i]);
        }
    }
    EXPECT_GT(hits, count / 5);
    EXPECT_LT(hits, count * 4 / 5);
}

// Random small scenes with few colours, so that partial matches, ties and
// near misses are common.
TEST(PictureFinder, AgreesWithThePlainRuleOnRandomScenes) {
    ExpectAgreementOnRandomScenes(20261215, 3000, [](RandomScenes& random) {
        const int colours = random.Pick(2, 12);
        const auto colour = [&] {
            return 0xFF000000u |
                   (static_cast<std::uint32_t>(random.Pick(0, colours - 1)) * 0x030507u);
        };
        Image image = Filled(random.Pick(1, 40), random.Pick(1, 24), 0);
        for (std::uint32_t& pixel : image.pixels) {
            pixel = colour();
        }
        Image picture = Filled(random.Pick(1, 19), random.Pick(1, 8), 0);
        for (std::uint32_t& pixel : picture.pixels) {
            pixel = colour();
        }
        Scene scene = MakeScene(std::move(image), std::move(picture));
        if (random.Pick(0, 3) == 0) {
            scene.picture.hasAlpha = true;
            for (std::uint32_t& pixel : scene.picture.pixels) {
                pixel = random.Pick(0, 2) == 0 ? pixel & 0x00FFFFFF : pixel;
            }
        }
        if (scene.picture.width <= scene.image.width &&
            scene.picture.height <= scene.image.height && random.Pick(0, 3) != 0) {
            Paste(scene.image, scene.picture,
                  random.Pick(0, scene.image.width - scene.picture.width),
                  random.Pick(0, scene.image.height - scene.picture.height));
        }
        scene.area = {random.Pick(-5, 8), random.Pick(-5, 6), random.Pick(5, 45),
                      random.Pick(3, 30)};
        return scene;
    });
}

// Random desktops: runs of one colour, flat boxes and noisy boxes over a
// palette of up to a few hundred colours and their near shades, which is
// what the colour groups and their look-ups see on a real screen. The
// picture is cut from the desktop and partly repainted.
TEST(PictureFinder, AgreesWithThePlainRuleOnDesktopLikeScenes) {
    ExpectAgreementOnRandomScenes(20261216, 1000, [](RandomScenes& random) {
        std::vector<std::uint32_t> palette(static_cast<std::size_t>(random.Pick(20, 400)));
        for (std::size_t i = 0; i < palette.size(); ++i) {
            palette[i] = i % 3 == 2 && i > 0
                             ? palette[i - 1] + static_cast<std::uint32_t>(random.Pick(1, 3))
                             : 0xFF000000u | static_cast<std::uint32_t>(random.Pick(0, 0xFFFFFF));
        }
        const auto colour = [&] {
            return palette[static_cast<std::size_t>(
                random.Pick(0, static_cast<int>(palette.size()) - 1))];
        };
        Scene scene = MakeScene(Filled(random.Pick(30, 90), random.Pick(12, 40), colour()), {});
        for (int box = random.Pick(2, 8); box > 0; --box) {
            const int x = random.Pick(0, scene.image.width - 1);
            const int y = random.Pick(0, scene.image.height - 1);
            Image fill = Filled(random.Pick(1, scene.image.width - x),
                                random.Pick(1, scene.image.height - y), colour());
            if (random.Pick(0, 2) == 0) {
                for (std::uint32_t& pixel : fill.pixels) {
                    pixel = colour();
                }
            }
            Paste(scene.image, fill, x, y);
        }
        const int widthPx = random.Pick(2, 20);
        const int heightPx = random.Pick(1, std::min(12, scene.image.height));
        scene.picture = Crop(scene.image, random.Pick(0, scene.image.width - widthPx),
                             random.Pick(0, scene.image.height - heightPx), widthPx, heightPx);
        for (int repaint = random.Pick(0, widthPx * heightPx / 2); repaint > 0; --repaint) {
            scene.picture.pixels[static_cast<std::size_t>(random.Pick(0, widthPx * heightPx - 1))] =
                colour();
        }
        scene.area = {random.Pick(-5, 20), random.Pick(-5, 10), random.Pick(40, 100),
                      random.Pick(20, 50)};
        return scene;
    });
}

}  // namespace

namespace pxengine {
// Lets failures print positions readably.
void PrintTo(const PicturePosition& position, std::ostream* out) {
    *out << "(" << position.x << ", " << position.y << ")";
}
}  // namespace pxengine
