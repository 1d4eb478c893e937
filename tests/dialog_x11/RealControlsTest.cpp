// The scan and the click run against controls that behave like real ones:
// pixhound-target --hover lights a picture up while the pointer is over it,
// as a button does. Every click must land on the control the user cut, and
// only on the bound window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "os/Utf8Path.h"
#include "pxengine/PictureFile.h"
#include "runs/ScanLogLines.h"
#include "support/LogTexts.h"
#include "tests/dialog_x11/ControlPictures.h"
#include "tests/dialog_x11/RealDialogFixture.h"
#include "tests/dialog_x11/RunTestPictures.h"
#include "tests/dialog_x11/TaskPicture.h"
#include "tests/dialog_x11/WindowManagerState.h"
#include "tests/pxengine/TestImages.h"
#include "tools/pixhound-target/HoverLook.h"

namespace dialogx11 {
namespace {

using Lines = std::vector<std::string>;
using testing::Each;

// Away from every control the tests show: where the user's pointer rests.
constexpr ClientPoint kRestingPlace{20, 280};

class RealControlsOnX : public RealDialogFixture {
protected:
    void SetUpOnDisplay() override {
        RemoveFirstPictureNote();
        OpenDialog();
    }
    void TearDown() override {
        RemoveFirstPictureNote();
        RealDialogFixture::TearDown();
    }

    // Writes each picture to the working folder and shows them all, lit up
    // under the pointer, at their places.
    void ShowControls(const std::vector<pxengine::Image>& pictures,
                      const std::vector<ControlPlace>& places) {
        std::vector<TargetProgram::Picture> shown;
        for (std::size_t index = 0; index < pictures.size(); ++index) {
            const auto file = workingDir->Path() / ("control" + std::to_string(index) + ".bmp");
            WriteBmpFile(file, pictures[index]);
            shown.push_back({file.string(), {places[index].x, places[index].y}});
        }
        ASSERT_NO_FATAL_FAILURE(StartTarget(shown, {"--hover"}));
    }

    // What the screen shows of the target's client area at `place`.
    pxengine::Image CaptureOfTarget(ControlPlace place, int widthPx, int heightPx) {
        pxengine::Image shot;
        EXPECT_TRUE(hand->Capture(
            {target->OriginX() + place.x, target->OriginY() + place.y, widthPx, heightPx}, shot))
            << hand->LastError();
        return shot;
    }

    // The user's cut: the control as the screen shows it, the pointer away,
    // with pixhound-grab. Its note matters: a pass can capture the control in a
    // passing look (lit up still, the program not yet having drawn it again
    // since the pointer left, or drawn halfway), and at the plain similarity
    // that pass would take a look-alike for it.
    pxengine::Image CutAsFirstPicture(ControlPlace place, int widthPx, int heightPx) {
        PointAtTarget(kRestingPlace);
        // The control shows its plain look once the target has heard of the
        // pointer leaving it; the cut waits for that look.
        pxengine::Image cut;
        EXPECT_TRUE(WaitUntil([&] {
            cut = CaptureOfTarget(place, widthPx, heightPx);
            return std::ranges::find(cut.pixels, kHoverTint) == cut.pixels.end();
        }));
        std::string said;
        EXPECT_NO_FATAL_FAILURE(
            GrabFirstPicture(target->Window(), QRect(place.x, place.y, widthPx, heightPx), said));
        const pxengine::PictureResult saved =
            pxengine::LoadPictureFile(os::Utf8FromPath(FirstTaskFile("图1.bmp")));
        EXPECT_TRUE(saved.picture && saved.picture->pixels == cut.pixels)
            << "pixhound-grab saved another cut than the screen shows: " << said;
        return cut;
    }

    void StartScan(bool debug = false) {
        Click(kSlots[0].imageCheck);
        if (debug) Click(ids::kDebugCheck);
        Click(ids::kStartButton);
    }

    // Binds the target with the pointer at rest, scans until `clicks`
    // clicks have come, stops; every click of the run hit picture `cut`.
    void ExpectTheScanClicksOnly(int cut, std::size_t clicks) {
        BindAt(kRestingPlace);
        StartScan();
        ASSERT_TRUE(ClicksArrived(clicks))
            << "the scan clicked " << target->Clicks().size() << " times";
        std::vector<int> pictures = target->ClickedPictures();
        pictures.resize(StopAndSettle().size());
        EXPECT_GE(pictures.size(), clicks);
        EXPECT_THAT(pictures, Each(cut));
    }
};

// A row of look-alike buttons; the user cut the second. Left on its button,
// the pointer would light it up, it would no longer match its picture, and
// the next pass would press a look-alike.
TEST_F(RealControlsOnX, ScanPressesTheCutButtonAgainAndAgainNeverALookAlike) {
    constexpr int kButtons = 4;
    constexpr int kCut = 1;
    const std::vector<pxengine::Image> buttons = PushButtonRow(kButtons);
    const std::vector<ControlPlace> places =
        ControlPlaces(kButtons, {20, 40}, {kPushButtonWidthPx + 12, 0});
    ASSERT_NO_FATAL_FAILURE(ShowControls(buttons, places));
    const pxengine::Image cut =
        CutAsFirstPicture(places[kCut], kPushButtonWidthPx, kPushButtonHeightPx);
    ASSERT_EQ(cut.pixels, buttons[kCut].pixels) << "the screen does not show the button as drawn";
    // What makes the row a trap: every look-alike reaches the scan's share,
    // and the cut button lit up does not.
    for (int index = 0; index < kButtons; ++index) {
        if (index == kCut) continue;
        const double share = EqualShare(cut, buttons[index]);
        EXPECT_GE(share, 0.8) << "button " << index;
        EXPECT_LE(share, 0.95) << "button " << index;
    }
    PointAtTarget({places[kCut].x + 5, places[kCut].y + 5});
    pxengine::Image lit;
    ASSERT_TRUE(WaitUntil([&] {
        lit = CaptureOfTarget(places[kCut], kPushButtonWidthPx, kPushButtonHeightPx);
        return lit.pixels != cut.pixels;
    })) << "the button does not light up under the pointer";
    EXPECT_LT(EqualShare(cut, lit), 0.7);

    ExpectTheScanClicksOnly(kCut, 10);
}

// Checkbox rows packed at their own height: a click square larger than a
// row would reach into the row below.
TEST_F(RealControlsOnX, ScanOnOneCheckboxRowNeverClicksAnother) {
    constexpr int kRows = 6;
    constexpr int kCut = 2;
    const std::vector<ControlPlace> places =
        ControlPlaces(kRows, {30, 60}, {0, kCheckboxRowHeightPx});
    ASSERT_NO_FATAL_FAILURE(ShowControls(CheckboxColumn(kRows), places));
    CutAsFirstPicture(places[kCut], kCheckboxRowWidthPx, kCheckboxRowHeightPx);

    ExpectTheScanClicksOnly(kCut, 8);
}

// Another window of ours over the bound one, right where the hit is clicked:
// the engine refuses each click there, and the logs say so once.
TEST_F(RealControlsOnX, ACoveredHitIsNotClickedAndTheLogSaysSoOnce) {
    // Large enough to be found with its click square covered.
    const pxengine::Image picture = pxtest::Noise(100, 80, 11);
    constexpr ControlPlace kPlace{150, 100};
    ASSERT_NO_FATAL_FAILURE(ShowControls({picture}, {kPlace}));
    WriteTaskPicture("pictures1", "图1.bmp", picture);
    BindAt(kRestingPlace);

    // The cover's client area over the square the hit is clicked in, and a
    // little more; a window manager may put it off by its frame, once.
    constexpr int kCoverPx = 32;
    const int wantedX = target->OriginX() + kPlace.x - 3;
    const int wantedY = target->OriginY() + kPlace.y - 3;
    std::unique_ptr<TargetProgram> cover;
    int askX = wantedX;
    int askY = wantedY;
    for (int attempt = 0; attempt < 2; ++attempt) {
        cover.reset();
        // A record of its own for each, so that the first one's cannot be
        // taken for the second's.
        cover =
            TargetProgram::Start(workingDir->Path() / ("cover" + std::to_string(attempt) + ".txt"),
                                 askX, askY, kCoverPx, kCoverPx, {});
        ASSERT_NE(cover, nullptr);
        askX += wantedX - cover->OriginX();
        askY += wantedY - cover->OriginY();
        if (cover->OriginX() == wantedX && cover->OriginY() == wantedY) break;
    }
    ASSERT_EQ(std::make_pair(cover->OriginX(), cover->OriginY()), std::make_pair(wantedX, wantedY));
    if (display->HasWindowManager()) {
        ASSERT_TRUE(
            WaitUntil([&] { return ShownByWindowManager(display->Name(), cover->Window()); }));
    }

    StartScan(/*debug=*/true);
    // Found again and again, clicked never.
    const auto found = [&] {
        return std::ranges::count(RunLog(), HitLine("图1.bmp", kPlace.x, kPlace.y));
    };
    ASSERT_TRUE(WaitUntil([&] { return found() >= 5; }))
        << "the scan found the picture " << found() << " times";
    EXPECT_THAT(StopAndSettle(), testing::IsEmpty());
    EXPECT_THAT(cover->Clicks(), testing::IsEmpty());
    const std::string covered =
        std::string("图1.bmp") + logtext::kProblemSeparator + logtext::kHitCovered;
    EXPECT_EQ(std::ranges::count(RunLog(), covered), 1) << testing::PrintToString(RunLog());
    EXPECT_EQ(std::ranges::count(DebugLog(), covered), 1);
}

// Calibration writes the point the click run clicks: in the bound window's
// client area, or on the screen with none bound.
class CalibrationOnX : public RealControlsOnX, public testing::WithParamInterface<bool> {};

TEST_P(CalibrationOnX, TheClickRunClicksTheCalibratedSpot) {
    const bool bound = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartTarget());
    if (bound) BindAt(kRestingPlace);
    constexpr ClientPoint kSpot{123, 87};
    CalibrateAt(kSpot);
    const int originX = bound ? 0 : target->OriginX();
    const int originY = bound ? 0 : target->OriginY();
    EXPECT_EQ(Text(ids::kClickXEdit), std::to_string(originX + kSpot.x));
    EXPECT_EQ(Text(ids::kClickYEdit), std::to_string(originY + kSpot.y));
    const std::vector<ClientPoint> clicks = ClickRunClicks();
    EXPECT_GE(clicks.size(), 3u);
    for (const ClientPoint& click : clicks) {
        EXPECT_LE(std::abs(click.x - kSpot.x), 1) << testing::PrintToString(click);
        EXPECT_LE(std::abs(click.y - kSpot.y), 1) << testing::PrintToString(click);
    }
}

INSTANTIATE_TEST_SUITE_P(BoundAndUnbound, CalibrationOnX, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "Bound" : "Unbound";
                         });

TEST_F(RealControlsOnX, AfterUnbindABindAgainMakesTheScanClick) {
    const std::string picture = WriteTaskPicture("pictures1", "图1.bmp", FirstPicture());
    ASSERT_NO_FATAL_FAILURE(StartTarget({{picture, kFirstPicturePlace}}));
    BindAt(kRestingPlace);
    Click(ids::kUnbindButton);
    BindAt(kRestingPlace);
    StartScan();
    ASSERT_TRUE(ClicksArrived(3)) << "the scan clicked " << target->Clicks().size() << " times";
    const std::vector<ClientPoint> clicks = StopAndSettle();
    EXPECT_TRUE(std::ranges::all_of(clicks, InHitBox)) << testing::PrintToString(clicks);
    EXPECT_EQ(RunLog(), (Lines{logtext::kBindDone, BoundTargetLine(), logtext::kBindDone,
                               BoundTargetLine(), logtext::kScanStarted}));
}

TEST_F(RealControlsOnX, AStartWithNoBindSaysThatNoWindowIsBound) {
    const std::string picture = WriteTaskPicture("pictures1", "图1.bmp", FirstPicture());
    ASSERT_NO_FATAL_FAILURE(StartTarget({{picture, kFirstPicturePlace}}));
    StartScan();
    ASSERT_TRUE(WaitUntil([&] { return RunLog().size() >= 2; }));
    EXPECT_THAT(StopAndSettle(), testing::IsEmpty());
    EXPECT_EQ(RunLog(), (Lines{logtext::kScanStarted, logtext::kNoWindowBound}));
}

// A scan and a click run side by side: each moves the pointer and clicks,
// and neither may take the other's click. A click that went wherever the
// pointer happened to be would still land on the picture or on the typed
// point, but the picture would get more clicks than the scan made (one per
// hit, each told in the debug log) or fewer.
TEST_F(RealControlsOnX, AScanAndAClickRunTogetherEachClickWhereItsOwnRunAimed) {
    const std::string picture = WriteTaskPicture("pictures1", "图1.bmp", FirstPicture());
    ASSERT_NO_FATAL_FAILURE(StartTarget({{picture, kFirstPicturePlace}}));
    BindAt(kRestingPlace);
    constexpr ClientPoint kTyped{320, 60};
    TypeInto(ids::kClickXEdit, QString::number(kTyped.x));
    TypeInto(ids::kClickYEdit, QString::number(kTyped.y));
    TypeInto(ids::kIntervalEdit, "20");
    StartScan(/*debug=*/true);
    Click(ids::kAutoClickButton);
    constexpr int kTogetherMs = 5000;
    QTest::qWait(kTogetherMs);
    const std::vector<ClientPoint> clicks = StopAndSettle();
    const auto typed = std::ranges::count(clicks, kTyped);
    const auto onPicture = std::ranges::count_if(clicks, InHitBox);
    const auto hits =
        std::ranges::count(DebugLog(), std::string(logtext::kPictureFound) + "图1.bmp");
    EXPECT_GE(typed, 10);
    EXPECT_GE(hits, 10);
    EXPECT_EQ(onPicture, hits);
    EXPECT_EQ(typed + onPicture, static_cast<std::ptrdiff_t>(clicks.size()))
        << testing::PrintToString(clicks);
}

}  // namespace
}  // namespace dialogx11
