#include "pxengine/PictureFinder.h"

#include "pxengine/MatchPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// A 10 x 10 white picture with a black square of `markPx` a side at (4, 4),
// on a 60 x 60 noise screen with a 14 x 14 white panel at (panelX, panelY)
// and the picture at (copyX, copyY): positions wholly on the panel match the
// picture's white share.
Scene PlainPicture(int markPx, int panelX, int panelY, int copyX, int copyY) {
    Scene scene = MakeScene(Noise(60, 60, 6), Filled(10, 10, kWhite));
    Paste(scene.image, Filled(14, 14, kWhite), panelX, panelY);
    Paste(scene.picture, Filled(markPx, markPx, kBlack), 4, 4);
    Paste(scene.image, scene.picture, copyX, copyY);
    return scene;
}

// The picture, 91% white, lying at (22, 22) on the panel at (20, 20):
// positions at the panel's corner already reach 70%.
Scene FlatOnPanel() {
    return PlainPicture(3, 20, 20, 22, 22);
}

// A 10 x 10 noise picture copied twice into 60 x 40 noise, `spoiled` pixels
// of each copy replaced (see Spoil).
Scene TwoSpoiledCopies(int x1, int y1, int spoiled1, int x2, int y2, int spoiled2) {
    Scene scene = WithCopy(10, 10, x1, y1, spoiled1, 0.7);
    Paste(scene.image, scene.picture, x2, y2);
    Spoil(scene.image, x2, y2, 10, spoiled2);
    return scene;
}

// The picture with 20 of its 100 pixels spoiled at (5, 3), and lower at
// (40, 25) whole but with every red channel one step off.
Scene SpoiledCopyThenShiftedCopy(std::uint8_t redDelta) {
    Scene scene = TwoSpoiledCopies(5, 3, 20, 40, 25, 0);
    for (int y = 25; y < 35; ++y) {
        for (int x = 40; x < 50; ++x) {
            scene.image.pixels[static_cast<std::size_t>(y) * 60 + x] ^= 0x00010000u;
        }
    }
    scene.delta = ColorDelta{redDelta, 0, 0};
    return scene;
}

// The plain picture of PlainPicture nowhere whole: at (40, 44) with 5 of its
// white pixels spoiled, after the panel at (3, 2).
Scene PlainPictureSpoiledCopy() {
    Scene scene = PlainPicture(5, 3, 2, 40, 44);
    Spoil(scene.image, 40, 44, 5, 5);
    return scene;
}

// Two white panels in noise, the plain picture nowhere whole.
Scene TwoPanels() {
    Scene scene = PlainPicture(5, 3, 2, 40, 44);
    Paste(scene.image, Filled(14, 14, kWhite), 40, 40);
    return scene;
}

// A 10 x 6 picture whose left half is transparent: at (4, 2) the whole
// picture is copied with 5 of its 30 opaque pixels spoiled, at (30, 12)
// only its opaque half, over noise.
Scene TransparentHalfDecides() {
    Scene scene = MakeScene(Noise(50, 24, 11), Noise(10, 6, 12));
    Paste(scene.image, scene.picture, 4, 2);
    Spoil(scene.image, 9, 2, 5, 5);
    Paste(scene.image, Crop(scene.picture, 5, 0, 5, 6), 35, 12);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 5; ++x) {
            scene.picture.pixels[static_cast<std::size_t>(y) * 10 + x] &= 0x00FFFFFF;
        }
    }
    scene.picture.hasAlpha = true;
    return scene;
}

// A 3300 x 20 picture, more than the bound's 16-bit counts hold, three
// quarters white, on a noise screen whose top 20 rows are white, with an
// exact copy at (5, 38): the plain rows reach 70% first.
Scene LargePlainPicture() {
    Scene scene = MakeScene(Noise(3310, 60, 13), Filled(3300, 20, kWhite));
    Paste(scene.picture, Noise(3300, 5, 14), 0, 15);
    Paste(scene.image, Filled(3310, 20, kWhite), 0, 0);
    Paste(scene.image, scene.picture, 5, 38);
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
        {"PlainPictureEarlier70PercentPlaceThenExactCopy",
         [] { return PlainPicture(5, 3, 2, 40, 44); }, PicturePosition{40, 44}},
        {"PlainPictureSpoiledCopyBeatsEarlierPlace", PlainPictureSpoiledCopy,
         PicturePosition{40, 44}},
        {"PlainPictureNowhereWholeFirstOfEqualPlaces", TwoPanels, PicturePosition{3, 2}},
        {"Place75PercentThen90Percent", [] { return TwoSpoiledCopies(5, 3, 25, 40, 25, 10); },
         PicturePosition{40, 25}},
        {"Place90PercentThen75Percent", [] { return TwoSpoiledCopies(5, 3, 10, 40, 25, 25); },
         PicturePosition{5, 3}},
        {"TwoPlaces80PercentEarlierWins", [] { return TwoSpoiledCopies(40, 3, 20, 5, 25, 20); },
         PicturePosition{40, 3}},
        {"WithinDeltaLaterCopyIsWhole", [] { return SpoiledCopyThenShiftedCopy(1); },
         PicturePosition{40, 25}},
        {"BeyondDeltaEarlier80PercentPlace", [] { return SpoiledCopyThenShiftedCopy(0); },
         PicturePosition{5, 3}},
        {"TransparentPixelsDoNotScore", TransparentHalfDecides, PicturePosition{30, 12}},
        {"LargePlainPictureExactCopyLower", LargePlainPicture, PicturePosition{5, 38}},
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
    const std::optional<pxengine::PictureMatch> reference = pxtest::ReferenceFind(
        scene.image, scene.area, scene.picture, scene.delta, scene.similarity);
    EXPECT_EQ(pxengine::PositionOf(reference), GetParam().expected)
        << "the oracle disagrees with the table";
    // The finder's count of matching pixels is the oracle's, not a bound.
    for (SimdLevel level : pxtest::SupportedSimdLevels()) {
        pxengine::PictureFinder finder(level);
        EXPECT_EQ(
            finder.Find(scene.image, scene.area, scene.picture, scene.delta, scene.similarity),
            reference)
            << "SIMD level " << static_cast<int>(level);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FinderTable, testing::ValuesIn(FinderCases()), pxtest::CaseName());

// A place: x, y and the matching pixels there.
using Place = std::array<int, 3>;

struct PlacesCase {
    std::string name;
    std::function<Scene()> scene;
    std::vector<Place> expected;
};

void PrintTo(const PlacesCase& c, std::ostream* out) {
    *out << c.name;
}

Scene TwoCopiesAndA80PercentPlace() {
    Scene scene = TwoSpoiledCopies(40, 3, 0, 5, 25, 0);
    Paste(scene.image, scene.picture, 25, 14);
    Spoil(scene.image, 25, 14, 10, 20);
    return scene;
}

std::vector<PlacesCase> PlacesCases() {
    return {
        {"TwoCopiesAndA80PercentPlace",
         TwoCopiesAndA80PercentPlace,
         {{40, 3, 100}, {5, 25, 100}, {25, 14, 80}}},
        {"CopiesAPictureWidthApart",
         [] { return TwoSpoiledCopies(10, 5, 0, 20, 5, 0); },
         {{10, 5, 100}, {20, 5, 100}}},
        // Overlapping by a column, the worse one lies beyond the better one's
        // neighbourhood, half a picture wide: a place of its own.
        {"WorseHitOverlappingByAColumn",
         [] { return TwoSpoiledCopies(10, 5, 0, 19, 5, 0); },
         {{19, 5, 100}, {10, 5, 90}}},
        {"CopiesAPictureHeightApart",
         [] { return TwoSpoiledCopies(10, 5, 0, 10, 15, 0); },
         {{10, 5, 100}, {10, 15, 100}}},
        {"WorseHitOverlappingByARow",
         [] { return TwoSpoiledCopies(10, 5, 0, 10, 14, 0); },
         {{10, 14, 100}, {10, 5, 90}}},
        {"PlainPictureOncePerPanel", TwoPanels, {{3, 2, 75}, {40, 40, 75}}},
        {"Absent", [] { return MakeScene(Noise(60, 40, 1), Noise(9, 7, 2)); }, {}},
    };
}

class PlacesTable : public testing::TestWithParam<PlacesCase> {};

TEST_P(PlacesTable, ListsEachPlaceOnce) {
    const Scene scene = GetParam().scene();
    const std::vector<pxengine::PictureMatch> reference = pxtest::ReferenceMatchPlaces(
        scene.image, scene.area, scene.picture, scene.delta, scene.similarity);
    std::vector<Place> listed;
    for (const pxengine::PictureMatch& place : reference) {
        listed.push_back({place.position.x, place.position.y, place.score.matchedPx});
    }
    EXPECT_EQ(listed, GetParam().expected) << "the oracle disagrees with the table";
    for (SimdLevel level : pxtest::SupportedSimdLevels()) {
        pxengine::PictureFinder finder(level);
        EXPECT_EQ(pxengine::FindMatchPlaces(finder, scene.image, scene.area, scene.picture,
                                            scene.delta, scene.similarity),
                  reference)
            << "SIMD level " << static_cast<int>(level);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacesTable, testing::ValuesIn(PlacesCases()), pxtest::CaseName());

TEST(HitScore, TextCutsToTwoDecimals) {
    const auto text = [](int matchedPx, int comparedPx) {
        return pxengine::HitScore{matchedPx, comparedPx}.Text();
    };
    EXPECT_EQ(text(35, 35), "1.00");
    EXPECT_EQ(text(1749, 1750), "0.99");
    EXPECT_EQ(text(31, 35), "0.88");
    EXPECT_EQ(text(70, 100), "0.70");
    EXPECT_EQ(text(7, 100), "0.07");
}

TEST(PictureFinder, PlainPicturesReachTheShareBeforeTheirPlace) {
    // Guards the plain scenes of the table: with the picture's own place
    // outside the area, the white alone gives a hit, so the table's answers
    // pass over earlier hits.
    for (const Scene& scene : {FlatOnPanel(), PlainPicture(5, 3, 2, 40, 44)}) {
        EXPECT_TRUE(pxtest::ReferenceFind(scene.image, {0, 0, 31, 31}, scene.picture, scene.delta,
                                          scene.similarity));
    }
    const Scene large = LargePlainPicture();
    EXPECT_TRUE(pxtest::ReferenceFind(large.image, {0, 0, 3310, 37}, large.picture, large.delta,
                                      large.similarity));
}

// A scan searches its slots' pictures in turn with one finder, which keeps
// some of them prepared: each must still be searched as itself, also when
// there are more pictures than are kept and when two differ in one pixel.
TEST(PictureFinder, KeepsPicturesApartAcrossSearches) {
    const Image image = Noise(80, 60, 15);
    std::vector<Image> pictures;
    std::vector<PicturePosition> places;
    for (int i = 0; i < 24; ++i) {
        places.push_back({(i * 7) % 70, (i * 5) % 52});
        pictures.push_back(Crop(image, places.back().x, places.back().y, 8, 6));
    }
    // The last pixel of the first picture changed: found nowhere.
    pictures.push_back(pictures.front());
    pictures.back().pixels.back() ^= 0x00010000u;
    pxengine::PictureFinder finder;
    const PixelRect whole{0, 0, image.width, image.height};
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::optional<PicturePosition> expected =
                i < places.size() ? std::optional(places[i]) : std::nullopt;
            EXPECT_EQ(pxengine::PositionOf(finder.Find(image, whole, pictures[i], {}, 1.0)),
                      expected)
                << "picture " << i << ", round " << round;
        }
    }
}

class RandomScenes {
public:
    explicit RandomScenes(std::uint32_t seed) : m_random(seed) {}

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    std::mt19937 m_random;
};

// The areas HitAreas gives follow each other down the image, their rows of
// positions apart, and every hit of a scan of the whole area lies in one.
void ExpectEveryHitInOneArea(pxengine::PictureFinder& finder, const Scene& scene) {
    const std::vector<PixelRect> areas =
        finder.HitAreas(scene.image, scene.area, scene.picture, scene.delta, scene.similarity);
    for (std::size_t i = 1; i < areas.size(); ++i) {
        ASSERT_LE(areas[i - 1].bottom - scene.picture.height + 1, areas[i].top) << i;
    }
    finder.Scan(scene.image, scene.area, scene.picture, scene.delta, scene.similarity,
                [&](const pxengine::PictureMatch& hit, int required) {
                    const PicturePosition at = hit.position;
                    EXPECT_EQ(
                        std::ranges::count_if(areas,
                                              [&](const PixelRect& area) {
                                                  return at.x >= area.left && at.y >= area.top &&
                                                         at.x + scene.picture.width <= area.right &&
                                                         at.y + scene.picture.height <= area.bottom;
                                              }),
                        1)
                        << at.x << "," << at.y;
                    return required;
                });
}

// Makes `count` scenes with `make`, gives each a random delta and
// similarity, and holds a finder per supported SIMD level to the oracle on
// every one, for the best hit and for every place. Both outcomes must be
// well represented for the comparison to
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
        const auto places = pxtest::ReferenceMatchPlaces(scene.image, scene.area, scene.picture,
                                                         scene.delta, scene.similarity);
        hits += expected ? 1 : 0;
        for (std::size_t i = 0; i < finders.size(); ++i) {
            ASSERT_EQ(finders[i].Find(scene.image, scene.area, scene.picture, scene.delta,
                                      scene.similarity),
                      expected)
                << "scene " << n << ", SIMD level " << static_cast<int>(levels[i]);
            ASSERT_EQ(pxengine::FindMatchPlaces(finders[i], scene.image, scene.area, scene.picture,
                                                scene.delta, scene.similarity),
                      places)
                << "places, scene " << n << ", SIMD level " << static_cast<int>(levels[i]);
            ExpectEveryHitInOneArea(finders[i], scene);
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
// Lets failures print positions and matches readably.
void PrintTo(const PicturePosition& position, std::ostream* out) {
    *out << "(" << position.x << ", " << position.y << ")";
}
void PrintTo(const PictureMatch& match, std::ostream* out) {
    PrintTo(match.position, out);
    *out << " " << match.score.matchedPx << " of " << match.score.comparedPx;
}
}  // namespace pxengine
