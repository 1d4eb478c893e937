#include "pxengine/PixEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "pxengine/PictureNote.h"
#include "tests/fakes/FakeScreenBackend.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/CaseName.h"
#include "tests/pxengine/EnginePrinters.h"
#include "tests/pxengine/PngWriter.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::ColorDelta;
using pxengine::DominantColour;
using pxengine::EngineFailure;
using pxengine::EngineResult;
using pxengine::EngineStatus;
using pxengine::HitScore;
using pxengine::Image;
using pxengine::PictureHit;
using pxengine::ScreenArea;
using pxengine::WindowId;
using pxtest::ScreenPoint;

constexpr std::uint32_t kWindow = 0x2A00007;
// The window's client area on the 200 x 150 screen.
constexpr ScreenArea kClient{50, 40, 80, 60};

// A noise screen with a 12 x 9 picture at screen (70, 55), which is (20, 15)
// in the client area, and the picture saved as "pic.bmp" in a folder the
// engine is given.
class PixEngineTest : public testing::Test {
protected:
    PixEngineTest() {
        Image screen = pxtest::Noise(200, 150, 11);
        m_picture = pxtest::Noise(12, 9, 12);
        pxtest::Paste(screen, m_picture, 70, 55);
        auto backend = std::make_unique<pxtest::FakeScreenBackend>(std::move(screen));
        m_backend = backend.get();
        m_backend->windows[kWindow] = kClient;
        m_engine = std::make_unique<pxengine::PixEngine>(std::move(backend), 5489u);
        m_folder.Write("pic.bmp", pxtest::WriteBmp(m_picture, {}));
        m_engine->SetPictureFolder(m_folder.Path().string());
    }

    EngineResult<PictureHit> Find(int x1, int y1, int x2, int y2,
                                  const std::string& file = "pic.bmp", double minShare = 0.7) {
        return m_engine->FindPicture({x1, y1, x2, y2}, file, ColorDelta{}, minShare);
    }

    EngineStatus Bind() { return m_engine->AttachWindow(WindowId{kWindow}); }

    pxtest::TempFolder m_folder;
    Image m_picture;
    pxtest::FakeScreenBackend* m_backend = nullptr;
    std::unique_ptr<pxengine::PixEngine> m_engine;
};

// The picture's corner at (x, y), every one of its 108 pixels matched.
PictureHit ExactHitAt(int x, int y) {
    return PictureHit{x, y, HitScore{108, 108}, 12, 9, 0.7};
}

bool SameArea(const ScreenArea& a, const ScreenArea& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST_F(PixEngineTest, UnboundFindsInScreenCoordinatesCapturingOnlyTheClippedArea) {
    EXPECT_EQ(Find(-20, 30, 120, 400), ExactHitAt(70, 55));
    ASSERT_EQ(m_backend->captures.size(), 1u);
    EXPECT_TRUE(SameArea(m_backend->captures[0], {0, 30, 120, 120}));
}

TEST_F(PixEngineTest, BoundFindsInClientCoordinatesClippedToTheClientArea) {
    ASSERT_TRUE(Bind());
    EXPECT_EQ(Find(-10, -10, 1000, 1000), ExactHitAt(20, 15));
    ASSERT_EQ(m_backend->captures.size(), 1u);
    EXPECT_TRUE(SameArea(m_backend->captures[0], kClient));

    EXPECT_EQ(Find(5, 3, 60, 50), ExactHitAt(20, 15));
    EXPECT_TRUE(SameArea(m_backend->captures.back(), {55, 43, 55, 47}));
}

TEST_F(PixEngineTest, BoundDoesNotSeeThePictureOutsideTheClientArea) {
    m_backend->windows[kWindow] = {100, 60, 80, 60};
    ASSERT_TRUE(Bind());
    EXPECT_EQ(Find(0, 0, 80, 60).Failure(), EngineFailure::NotFound);
}

TEST_F(PixEngineTest, ReleaseReturnsToScreenCoordinates) {
    ASSERT_TRUE(Bind());
    EXPECT_TRUE(m_engine->ReleaseWindow());
    EXPECT_EQ(Find(0, 0, 200, 150), ExactHitAt(70, 55));
}

// A hit's score is the share of compared pixels that matched: spoil some of
// the picture's pixels on the screen and the score says how many.
TEST_F(PixEngineTest, HitCarriesHowManyPixelsMatched) {
    for (int x = 0; x < 12; ++x) {
        m_backend->screen.pixels[static_cast<std::size_t>(55) * 200 + 70 + x] ^= 0x00FFFFFF;
    }
    EXPECT_EQ(Find(0, 0, 200, 150), (PictureHit{70, 55, HitScore{96, 108}, 12, 9, 0.7}));
    EXPECT_EQ(Find(0, 0, 200, 150, "pic.bmp", 0.9).Failure(), EngineFailure::NotFound);
}

struct RequestCase {
    std::string name;
    pxengine::PixelRect area;
    std::string file;
    double minShare;
    EngineFailure failure;
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << "FindPicture(" << c.area.left << ", " << c.area.top << ", " << c.area.right << ", "
         << c.area.bottom << ", \"" << c.file << "\", " << c.minShare << ")";
}

class FailedSearches : public PixEngineTest, public testing::WithParamInterface<RequestCase> {
protected:
    FailedSearches() { m_folder.Write("text.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}); }
};

TEST_P(FailedSearches, SayWhy) {
    const RequestCase& c = GetParam();
    EXPECT_EQ(m_engine->FindPicture(c.area, c.file, ColorDelta{}, c.minShare).Failure(), c.failure);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSearches,
    testing::Values(
        RequestCase{"Missing", {0, 0, 200, 150}, "missing.bmp", 0.7, EngineFailure::PictureMissing},
        RequestCase{
            "NoPicture", {0, 0, 200, 150}, "text.bmp", 0.7, EngineFailure::PictureUnreadable},
        RequestCase{"ShareZero", {0, 0, 200, 150}, "pic.bmp", 0.0, EngineFailure::BadRequest},
        RequestCase{"ShareAboveOne", {0, 0, 200, 150}, "pic.bmp", 1.5, EngineFailure::BadRequest},
        RequestCase{"CornersSwapped", {200, 150, 0, 0}, "pic.bmp", 0.7, EngineFailure::NotFound},
        RequestCase{
            "OnePixelTooNarrow", {70, 55, 81, 64}, "pic.bmp", 0.7, EngineFailure::NotFound}),
    pxtest::CaseName());

TEST_F(PixEngineTest, AreaJustTheSizeOfThePictureFindsIt) {
    EXPECT_EQ(Find(70, 55, 82, 64), ExactHitAt(70, 55));
}

TEST_F(PixEngineTest, BackendFailuresSayTheBackendFailed) {
    m_backend->throwOnCapture = true;
    EXPECT_EQ(Find(0, 0, 200, 150).Failure(), EngineFailure::BackendFailed);
    m_backend->throwOnCapture = false;
    m_backend->failCapture = true;
    EXPECT_EQ(Find(0, 0, 200, 150).Failure(), EngineFailure::BackendFailed);
}

TEST_F(PixEngineTest, VanishedWindowFailsEveryWindowOperation) {
    ASSERT_TRUE(Bind());
    m_backend->windows.clear();
    EXPECT_EQ(Find(0, 0, 80, 60).Failure(), EngineFailure::WindowGone);
    EXPECT_EQ(m_engine->MovePointerTo(5, 5).Failure(), EngineFailure::WindowGone);
    EXPECT_EQ(m_engine->MovePointerIntoBox({5, 5, 25, 25}).Failure(), EngineFailure::WindowGone);
    EXPECT_EQ(Bind().Failure(), EngineFailure::WindowGone);
    EXPECT_TRUE(m_backend->moves.empty());
}

// The scan moves onto a hit and clicks without looking at the move's result.
// A window gone between the search and the click leaves the pointer where it
// was, over something else: that click must not happen.
TEST_F(PixEngineTest, WindowGoneBetweenSearchAndClickGetsNoClickElsewhere) {
    ASSERT_TRUE(Bind());
    ASSERT_TRUE(Find(-10, -10, 1000, 1000));
    m_backend->windows.clear();
    EXPECT_EQ(m_engine->MovePointerIntoBox({5, 5, 25, 25}).Failure(), EngineFailure::WindowGone);
    EXPECT_EQ(m_engine->ClickLeft().Failure(), EngineFailure::WindowGone);
    EXPECT_EQ(m_engine->ClickLeftAt({25, 20}).Failure(), EngineFailure::WindowGone);
    EXPECT_EQ(m_backend->clicks, 0);
    // Unbound, a click goes where the pointer is, as before.
    m_engine->ReleaseWindow();
    EXPECT_TRUE(m_engine->ClickLeft());
    EXPECT_EQ(m_backend->clicks, 1);
}

// While bound, a scan's move and every click go only where the bound window
// shows: a window of another program on top of it, or a point beside it,
// would take the click. Unbound, every pixel of the screen is clickable.
TEST_F(PixEngineTest, BoundMovesAndClicksOnlyWhereTheWindowShows) {
    ASSERT_TRUE(Bind());
    // Another window covers the client area's pixels (30..39, 0..59).
    m_backend->windowsOnTop.push_back({kClient.x + 30, kClient.y, 10, 60});
    const struct {
        const char* name;
        pxengine::ClickBox box;
        std::optional<EngineFailure> failure;
    } cases[] = {
        {"clear of the cover", {5, 5, 25, 25}, std::nullopt},
        {"under the cover", {30, 5, 10, 25}, EngineFailure::Covered},
        {"beside the client area", {80, 5, 4, 4}, EngineFailure::OutsideWindow},
        {"above the client area", {5, -6, 4, 4}, EngineFailure::OutsideWindow},
    };
    for (const auto& c : cases) {
        m_backend->moves.clear();
        const int clicksBefore = m_backend->clicks;
        const EngineResult<pxengine::EnginePoint> moved = m_engine->MovePointerIntoBox(c.box);
        const EngineStatus clicked = m_engine->ClickLeftAt({c.box.x, c.box.y});
        EXPECT_EQ(moved.Failure(), c.failure) << c.name;
        EXPECT_EQ(clicked.Failure(), c.failure) << c.name;
        if (c.failure) {
            EXPECT_TRUE(m_backend->moves.empty()) << c.name;
            EXPECT_EQ(m_backend->clicks, clicksBefore) << c.name;
        } else {
            EXPECT_EQ(m_backend->clicks, clicksBefore + 1) << c.name;
            EXPECT_EQ(m_backend->clickPoints.back(),
                      (ScreenPoint{kClient.x + c.box.x, kClient.y + c.box.y}))
                << c.name;
        }
    }
    m_engine->ReleaseWindow();
    EXPECT_TRUE(m_engine->ClickLeftAt({kClient.x + 35, kClient.y + 5}));
    EXPECT_EQ(m_backend->clickPoints.back(), (ScreenPoint{kClient.x + 35, kClient.y + 5}));
}

// A click carries its own point: a move made meanwhile (another run's) does
// not divert it.
TEST_F(PixEngineTest, ClickLandsOnItsOwnPointWhateverMovedThePointerMeanwhile) {
    for (bool bound : {false, true}) {
        if (bound) {
            ASSERT_TRUE(Bind());
        }
        const EngineResult<pxengine::EnginePoint> moved =
            m_engine->MovePointerIntoBox({10, 20, 4, 3});
        ASSERT_TRUE(moved);
        ASSERT_TRUE(m_engine->MovePointerTo(70, 50));
        ASSERT_TRUE(m_engine->ClickLeftAt(*moved));
        const int originX = bound ? kClient.x : 0;
        const int originY = bound ? kClient.y : 0;
        EXPECT_EQ(m_backend->clickPoints.back(),
                  (ScreenPoint{originX + moved->x, originY + moved->y}))
            << (bound ? "bound" : "unbound");
    }
}

// The pointer is told on the screen and in the engine's coordinates, and put
// back on the screen whatever is bound.
TEST_F(PixEngineTest, PointerIsToldAndHandedBackOnTheScreen) {
    m_backend->pointer = {60, 50};
    EXPECT_EQ(m_engine->Pointer(), (pxengine::PointerPlace{{60, 50}, {60, 50}}));
    ASSERT_TRUE(Bind());
    EXPECT_EQ(m_engine->Pointer(),
              (pxengine::PointerPlace{{60, 50}, {60 - kClient.x, 50 - kClient.y}}));
    ASSERT_TRUE(m_engine->MovePointerOnScreen({7, 8}));
    EXPECT_EQ(m_backend->moves.back(), (ScreenPoint{7, 8}));
    m_backend->windows.clear();
    EXPECT_EQ(m_engine->Pointer().Failure(), EngineFailure::WindowGone);
    EXPECT_TRUE(m_engine->MovePointerOnScreen({9, 9})) << "handing back needs no window";
}

// Monitors left of or above the first one give the screen a negative origin:
// unbound coordinates are screen pixels there too, and a bound window there
// is searched and clicked where it is.
TEST_F(PixEngineTest, AScreenReachingLeftOfAndAboveZeroIsSearchedAndClickedWhole) {
    m_backend->originX = -120;
    m_backend->originY = -30;
    // The picture lies at image (70, 55): screen (-50, 25).
    EXPECT_EQ(Find(-200, -100, 200, 200), ExactHitAt(-50, 25));
    EXPECT_TRUE(SameArea(m_backend->captures.back(), {-120, -30, 200, 150}));
    m_backend->windows[kWindow] = {-70, 10, 80, 60};
    ASSERT_TRUE(Bind());
    EXPECT_EQ(Find(0, 0, 80, 60), ExactHitAt(20, 15));
    ASSERT_TRUE(m_engine->ClickLeftAt({20, 15}));
    EXPECT_EQ(m_backend->clickPoints.back(), (ScreenPoint{-50, 25}));
}

// Corners anywhere in the range of int, bound or not: an empty search or a
// capture within the screen, never an overflow.
TEST_F(PixEngineTest, ExtremeCornersSearchOnlyWhatIsOnTheScreen) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const pxengine::PixelRect areas[] = {
        {kMin, kMin, kMax, kMax},         {kMax, 0, kMin + 46, 480},
        {1000, 0, -2147483000, 480},      {kMin, kMin, kMin + 1, kMin + 1},
        {kMax - 1, kMax - 1, kMax, kMax}, {-10, -10, kMax, kMax},
    };
    for (bool bound : {false, true}) {
        if (bound) {
            ASSERT_TRUE(Bind());
        }
        for (const pxengine::PixelRect& area : areas) {
            m_backend->captures.clear();
            const EngineResult<PictureHit> hit =
                m_engine->FindPicture(area, "pic.bmp", ColorDelta{}, 0.7);
            for (const ScreenArea& captured : m_backend->captures) {
                EXPECT_GE(captured.x, 0);
                EXPECT_GE(captured.y, 0);
                EXPECT_LE(captured.x + captured.width, 200);
                EXPECT_LE(captured.y + captured.height, 150);
            }
            if (!hit) {
                EXPECT_EQ(hit.Failure(), EngineFailure::NotFound);
            }
        }
    }
}

TEST_F(PixEngineTest, AttachToAnUnknownWindowFailsAndStaysUnbound) {
    EXPECT_EQ(m_engine->AttachWindow(WindowId{12345}).Failure(), EngineFailure::WindowGone);
    EXPECT_EQ(Find(0, 0, 200, 150), ExactHitAt(70, 55));
    m_engine->MovePointerTo(1, 2);
    EXPECT_EQ(m_backend->moves.back(), (ScreenPoint{1, 2}));
}

TEST_F(PixEngineTest, MovesTranslateWithTheWindowWhereItIsAtTheMove) {
    ASSERT_TRUE(Bind());
    EXPECT_TRUE(m_engine->MovePointerTo(3, 4));
    m_backend->windows[kWindow] = {10, 20, 80, 60};
    EXPECT_TRUE(m_engine->MovePointerTo(3, 4));
    EXPECT_EQ(m_backend->moves, (std::vector<ScreenPoint>{{53, 44}, {13, 24}}));
}

TEST_F(PixEngineTest, MoveIntoBoxLandsOnEveryPixelOfTheBoxAndNowhereElse) {
    for (bool bound : {false, true}) {
        if (bound) {
            ASSERT_TRUE(Bind());
        }
        m_backend->moves.clear();
        for (int i = 0; i < 600; ++i) {
            EXPECT_TRUE(m_engine->MovePointerIntoBox({10, 20, 4, 3}));
        }
        const std::set<ScreenPoint> landed(m_backend->moves.begin(), m_backend->moves.end());
        std::set<ScreenPoint> box;
        const int originX = bound ? kClient.x : 0;
        const int originY = bound ? kClient.y : 0;
        for (int y = 20; y < 23; ++y) {
            for (int x = 10; x < 14; ++x) {
                box.insert({originX + x, originY + y});
            }
        }
        EXPECT_EQ(landed, box) << (bound ? "bound" : "unbound");
    }
}

TEST_F(PixEngineTest, MoveIntoAnEmptyBoxIsRefusedAndDoesNotMove) {
    EXPECT_EQ(m_engine->MovePointerIntoBox({10, 20, 0, 25}).Failure(), EngineFailure::BadRequest);
    EXPECT_EQ(m_engine->MovePointerIntoBox({10, 20, 25, -1}).Failure(), EngineFailure::BadRequest);
    EXPECT_TRUE(m_backend->moves.empty());
}

TEST_F(PixEngineTest, PointerQueriesAndClicksPassTheBackendsAnswer) {
    EXPECT_EQ(m_engine->WindowAtPointer().Failure(), EngineFailure::NotFound);
    m_backend->windowAtPointer = kWindow;
    EXPECT_EQ(m_engine->WindowAtPointer(), WindowId{kWindow});
    EXPECT_TRUE(m_engine->ClickLeft());
    EXPECT_EQ(m_backend->clicks, 1);
    m_backend->failInput = true;
    EXPECT_EQ(m_engine->ClickLeft().Failure(), EngineFailure::BackendFailed);
    EXPECT_EQ(m_engine->MovePointerTo(1, 1).Failure(), EngineFailure::BackendFailed);
}

TEST_F(PixEngineTest, MovesBeyondTheCoordinateRangeAreRefused) {
    ASSERT_TRUE(Bind());
    EXPECT_EQ(m_engine->MovePointerTo(std::numeric_limits<int>::max(), 0).Failure(),
              EngineFailure::BadRequest);
    EXPECT_TRUE(m_backend->moves.empty());
}

// A picture of 100 pixels: 83 white and the rest noise, but for `transparent`
// of the white ones, which have alpha 0.
Image MostlyWhite(int transparent) {
    Image picture = pxtest::Noise(10, 10, 5);
    for (int i = 0; i < 83; ++i) {
        picture.pixels[i] = i < transparent ? 0x00FFFFFFu : 0xFFFFFFFFu;
    }
    for (int i = 83; i < 100; ++i) {
        picture.pixels[i] |= 0xFF000000u;
    }
    return picture;
}

bool SameDominant(const EngineResult<DominantColour>& result, std::uint32_t rgb, int colourPx,
                  int comparedPx) {
    return result && result->rgb == rgb && result->colourPx == colourPx &&
           result->comparedPx == comparedPx;
}

// The picture is read as a search would read it: from the folder, through
// the cache, transparent pixels not counted.
TEST_F(PixEngineTest, InspectionTellsMissingUnreadableAndPlainPicturesApart) {
    m_folder.Write("text.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    m_folder.Write("white.bmp", pxtest::WriteBmp(MostlyWhite(0), {}));
    m_folder.Write("holes.png", pxtest::WritePng(MostlyWhite(60), true));
    const auto inspect = [&](const std::string& file) {
        const EngineResult<pxengine::PictureCheck> check =
            m_engine->CheckPicture({0, 0, 200, 150}, file);
        return check ? check->picture : EngineResult<DominantColour>(EngineFailure::BackendFailed);
    };
    EXPECT_EQ(inspect("missing.bmp").Failure(), EngineFailure::PictureMissing);
    EXPECT_EQ(inspect("text.bmp").Failure(), EngineFailure::PictureUnreadable);
    const EngineResult<DominantColour> white = inspect("white.bmp");
    EXPECT_TRUE(SameDominant(white, 0xFFFFFF, 83, 100));
    EXPECT_GE(white->share, pxengine::kPlainShare);
    // Of the 40 pixels compared, 23 are white.
    EXPECT_TRUE(SameDominant(inspect("holes.png"), 0xFFFFFF, 23, 40));
    const EngineResult<DominantColour> noise = inspect("pic.bmp");
    ASSERT_TRUE(noise);
    EXPECT_EQ(noise->comparedPx, 108);
    EXPECT_LT(noise->share, 0.1);
}

// Start's check of a picture counts the separate places that reach the
// similarity where the slot searches: in the bound window's client area only,
// with the note's similarity when the picture has a usable note.
TEST_F(PixEngineTest, CheckCountsThePlacesThatReachTheSimilarityInTheArea) {
    // A look-alike at screen (10, 10), outside the client area: 10 of its
    // 108 pixels differ.
    Image lookAlike = m_picture;
    for (std::size_t i = 0; i < 10; ++i) lookAlike.pixels[i * 10] ^= 0x00FFFFFFu;
    pxtest::Paste(m_backend->screen, lookAlike, 10, 10);
    const auto check = [&](const pxengine::PixelRect& area) {
        const EngineResult<pxengine::PictureCheck> result = m_engine->CheckPicture(area, "pic.bmp");
        EXPECT_TRUE(result && result->picture.Ok());
        return result ? result.Value() : pxengine::PictureCheck{};
    };

    EXPECT_EQ(check({0, 0, 200, 150}).places, pxengine::PlaceCount{2});
    EXPECT_EQ(check({0, 0, 200, 150}).note.status, pxengine::NoteStatus::None);
    const std::string note = pxengine::PictureNoteText(pxengine::NoteFor(m_picture, 0.95), {});
    m_folder.Write("pic.bmp.txt", std::vector<std::uint8_t>(note.begin(), note.end()));
    const pxengine::PictureCheck noted = check({0, 0, 200, 150});
    EXPECT_EQ(noted.note.status, pxengine::NoteStatus::Usable);
    EXPECT_EQ(noted.note.similarity, 0.95);
    EXPECT_EQ(noted.places, pxengine::PlaceCount{1});

    std::filesystem::remove(m_folder.Path() / "pic.bmp.txt");
    ASSERT_TRUE(Bind());
    EXPECT_EQ(check({0, 0, 80, 60}).places, pxengine::PlaceCount{1})
        << "the look-alike lies outside the client area";
    EXPECT_EQ(check({0, 0, 0, 0}).places, std::nullopt) << "an empty area is not searched";
    m_backend->windows.clear();
    EXPECT_EQ(check({0, 0, 80, 60}).places, std::nullopt) << "no window, no area";
}

// A count that reaches its limit stops there and says so; one below it is
// the count of every place.
TEST_F(PixEngineTest, CheckCountsPlacesUpToTheLimit) {
    // Each check of its own area, so that it captures the copies anew.
    int bottom = 140;
    const auto placesWithCopies = [&](int copies) {
        for (int i = 0; i < copies; ++i) {
            pxtest::Paste(m_backend->screen, m_picture, 15 * i, 120);
        }
        const EngineResult<pxengine::PictureCheck> result =
            m_engine->CheckPicture({0, 0, 200, ++bottom}, "pic.bmp");
        return result ? result->places : std::nullopt;
    };
    // With the copy at (70, 55), one place short of the limit.
    EXPECT_EQ(placesWithCopies(pxengine::kCountedPlaces - 2),
              pxengine::PlaceCount{pxengine::kCountedPlaces - 1});
    EXPECT_EQ(placesWithCopies(pxengine::kCountedPlaces + 1),
              (pxengine::PlaceCount{pxengine::kCountedPlaces, true}));
}

// Start's checks of its pictures, one after another, capture the area once;
// a search in between, or another area, captures anew.
TEST_F(PixEngineTest, ChecksInARowOfOneAreaCaptureItOnce) {
    const auto check = [&](const pxengine::PixelRect& area) {
        const EngineResult<pxengine::PictureCheck> result = m_engine->CheckPicture(area, "pic.bmp");
        return result ? result->places : std::nullopt;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(check({0, 0, 200, 150}), pxengine::PlaceCount{1});
    }
    EXPECT_EQ(m_backend->captures.size(), 1u);
    ASSERT_TRUE(m_engine->FindPicture({0, 0, 200, 150}, "pic.bmp", {}, 0.7));
    EXPECT_EQ(check({0, 0, 200, 150}), pxengine::PlaceCount{1});
    EXPECT_EQ(check({0, 0, 100, 150}), pxengine::PlaceCount{1});
    EXPECT_EQ(m_backend->captures.size(), 4u);
}

// A picture that cannot fit the area is told from its headers, before it is
// read whole: this one's pixels are cut off, which only its decoding finds.
TEST_F(PixEngineTest, CheckTellsAPictureLargerThanTheAreaByItsHeaders) {
    std::vector<std::uint8_t> cut = pxtest::WriteBmp(pxtest::Noise(50, 10, 3), {});
    cut.resize(60);
    m_folder.Write("cut.bmp", cut);
    const auto problem = [&](const pxengine::PixelRect& area) {
        const EngineResult<pxengine::PictureCheck> result = m_engine->CheckPicture(area, "cut.bmp");
        EXPECT_TRUE(result);
        return result ? result->picture.Failure() : std::nullopt;
    };
    EXPECT_EQ(problem({0, 0, 49, 150}), EngineFailure::PictureLargerThanArea);
    EXPECT_EQ(problem({0, 0, 200, 9}), EngineFailure::PictureLargerThanArea);
    EXPECT_EQ(problem({0, 0, 50, 10}), EngineFailure::PictureUnreadable);
    EXPECT_EQ(problem({0, 0, 0, 0}), EngineFailure::PictureUnreadable) << "no area to compare";
    // The screen cuts the area: 60 px of it are on the screen.
    EXPECT_EQ(problem({140, 0, 400, 150}), EngineFailure::PictureUnreadable);
    EXPECT_EQ(problem({160, 0, 400, 150}), EngineFailure::PictureLargerThanArea);
}

}  // namespace
