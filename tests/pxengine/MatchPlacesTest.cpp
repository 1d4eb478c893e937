// The places a picture matches: every copy on a board of equal cells, exact
// copies before look-alikes, one place for a plain area, and the edge of a
// place's neighbourhood; each case also held to the plain rule at every SIMD
// level.
#include "pxengine/MatchPlaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/pxengine/ReferenceFinder.h"
#include "tests/pxengine/SimdLevels.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::Image;
using pxengine::PictureMatch;

constexpr std::uint32_t kDark = 0xFF202020;
constexpr std::uint32_t kFace = 0xFFC0C0C0;
constexpr std::uint32_t kLight = 0xFFF0F0F0;

// A board cell as games draw them: a dark line all round (neighbours whose
// pitch is one less share it), a light bevel inside it and a flat face.
// Shifted by a pixel or two it still matches most of its pixels.
Image Cell(int sidePx) {
    Image cell = pxtest::Filled(sidePx, sidePx, kFace);
    for (int i = 0; i < sidePx; ++i) {
        for (const auto& [x, y] : {std::pair{i, 0}, std::pair{0, i}, std::pair{i, sidePx - 1},
                                   std::pair{sidePx - 1, i}}) {
            cell.pixels[static_cast<std::size_t>(y) * sidePx + x] = kDark;
        }
    }
    for (int i = 1; i < sidePx - 1; ++i) {
        cell.pixels[static_cast<std::size_t>(1) * sidePx + i] = kLight;
        cell.pixels[static_cast<std::size_t>(i) * sidePx + 1] = kLight;
    }
    return cell;
}

struct Scene {
    Image image;
    Image picture;
};

// A board of `count` x `count` cells at `pitchPx` on noise, the picture one
// of its cells.
Scene Board(int sidePx, int pitchPx, int count) {
    Scene scene{pxtest::Noise(40 + count * pitchPx, 30 + count * pitchPx, 21), Cell(sidePx)};
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < count; ++column) {
            pxtest::Paste(scene.image, scene.picture, 20 + column * pitchPx, 15 + row * pitchPx);
        }
    }
    return scene;
}

// A dialog's row of buttons on its grey panel: the picture's own button
// twice, and three buttons of the same size and style with other labels.
Scene ButtonRow() {
    Scene scene{pxtest::Filled(300, 60, kFace), pxtest::Button(1)};
    const std::uint32_t labels[] = {7, 1, 8, 1, 9};
    for (int i = 0; i < 5; ++i) {
        pxtest::Paste(scene.image, pxtest::Button(labels[i]), 10 + i * 56, 10 + (i % 2) * 20);
    }
    return scene;
}

// A picture `widthPx` wide that repeats every `periodPx` columns, on noise
// where its stripe runs on for one more period: exact at 10 and at
// 10 + periodPx, nowhere between.
Scene TwinsApart(int periodPx, int widthPx) {
    const Image period = pxtest::Noise(periodPx, 6, 6);
    Image stripe = pxtest::Filled(periodPx + widthPx, 6, 0);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < stripe.width; ++x) {
            stripe.pixels[static_cast<std::size_t>(y) * stripe.width + x] =
                period.At(x % periodPx, y);
        }
    }
    Scene scene{pxtest::Noise(60, 20, 5), pxtest::Crop(stripe, 0, 0, widthPx, 6)};
    pxtest::Paste(scene.image, stripe, 10, 7);
    return scene;
}

// A place as the table lists it: x, y and whether it is an exact copy.
struct Place {
    int x = 0;
    int y = 0;
    bool exact = false;

    bool operator==(const Place&) const = default;
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << "(" << place.x << ", " << place.y << (place.exact ? ", exact)" : ", look-alike)");
}

std::vector<Place> BoardPlaces(int pitchPx) {
    std::vector<Place> places;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            places.push_back({20 + column * pitchPx, 15 + row * pitchPx, true});
        }
    }
    return places;
}

struct PlacesCase {
    const char* name;
    std::function<Scene()> scene;
    std::vector<Place> expected;
};

std::vector<PlacesCase> Cases() {
    return {
        {"BoardPitchIsTheCellSize", [] { return Board(16, 16, 9); }, BoardPlaces(16)},
        {"BoardCellsShareTheirBorderLine", [] { return Board(16, 15, 9); }, BoardPlaces(15)},
        {"BoardOfSmallCellsSharingTheirBorder", [] { return Board(5, 4, 9); }, BoardPlaces(4)},
        {"TwoExactCopiesThenThreeLookAlikes",
         ButtonRow,
         {{66, 30, true}, {178, 30, true}, {10, 10, false}, {122, 10, false}, {234, 10, false}}},
        {"PlainPictureOnALargeAreaOfItsColour",
         [] {
             return Scene{pxtest::Filled(400, 300, kLight), pxtest::Filled(12, 12, kLight)};
         },
         {{0, 0, true}}},
        // The neighbourhood reaches half the picture's width, 6 columns for
        // these: twins 7 columns apart are two places, 6 apart one.
        {"TwinsJustBeyondTheNeighbourhood",
         [] { return TwinsApart(7, 13); },
         {{10, 7, true}, {17, 7, true}}},
        {"TwinsAtTheNeighbourhoodsEdge", [] { return TwinsApart(6, 12); }, {{10, 7, true}}},
    };
}

TEST(MatchPlaces, ListsEveryCopyAndEachLookAlikeOnceExactOnesFirst) {
    for (const PlacesCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Scene scene = c.scene();
        const pxengine::PixelRect whole{0, 0, scene.image.width, scene.image.height};
        const double similarity = 0.7;
        const std::vector<PictureMatch> reference =
            pxtest::ReferenceMatchPlaces(scene.image, whole, scene.picture, {}, similarity);
        std::vector<Place> listed;
        for (const PictureMatch& place : reference) {
            listed.push_back({place.position.x, place.position.y, pxengine::IsExactCopy(place)});
        }
        // The look-alikes' order among themselves is the plain rule's; the table
        // names which they are.
        EXPECT_EQ(listed, c.expected) << "the oracle disagrees with the table";
        for (pxengine::SimdLevel level : pxtest::SupportedSimdLevels()) {
            pxengine::PictureFinder finder(level);
            EXPECT_EQ(pxengine::FindMatchPlaces(finder, scene.image, whole, scene.picture, {},
                                                similarity),
                      reference)
                << "SIMD level " << static_cast<int>(level);
        }
    }
}

// With a budget of hits, the search gives the places as without one, or
// gives up once it meets more hits than the budget allows: a board of 81
// cells has 81 exact hits, and the look-alike positions around them are
// passed over.
TEST(MatchPlaces, ABudgetOfHitsGivesThePlacesOrGivesUp) {
    pxengine::PictureFinder finder;
    const Scene board = Board(12, 12, 9);
    const pxengine::PixelRect whole{0, 0, board.image.width, board.image.height};
    const auto upTo = [&](std::size_t maxHits) {
        return pxengine::FindMatchPlacesUpTo(finder, board.image, whole, board.picture, {}, 0.7,
                                             maxHits);
    };
    const std::vector<PictureMatch> all =
        pxengine::FindMatchPlaces(finder, board.image, whole, board.picture, {}, 0.7);
    ASSERT_EQ(all.size(), 81u);
    EXPECT_EQ(upTo(1000000), all);
    EXPECT_EQ(upTo(80), std::nullopt) << "fewer hits than the exact copies";
    EXPECT_EQ(upTo(81), all);
    const Image nowhere = pxtest::Noise(12, 12, 5);
    EXPECT_EQ(pxengine::FindMatchPlacesUpTo(finder, board.image, whole, nowhere, {}, 0.7, 0),
              std::vector<PictureMatch>{})
        << "no hit spends no budget";
}

TEST(MatchPlaces, TheNeighbourhoodIsHalfThePictureAtLeastAPixel) {
    const auto reach = [](int widthPx, int heightPx) {
        const pxengine::PlaceReach r = pxengine::PlaceReachOf(pxtest::Filled(widthPx, heightPx, 0));
        return std::pair{r.xPx, r.yPx};
    };
    EXPECT_EQ(reach(16, 9), std::pair(8, 4));
    EXPECT_EQ(reach(1, 3), std::pair(1, 1));
    EXPECT_EQ(reach(2, 1), std::pair(1, 1));
}

}  // namespace
