// xcalc, a stock calculator nobody here wrote: its keys light up under the
// pointer and look alike but for their digit. A scan for its 7 key, cut with
// pixhound-grab as a user does, must type 7s only.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "tests/dialog_x11/RealDialogFixture.h"
#include "tests/dialog_x11/StockProgram.h"
#include "tests/dialog_x11/TaskPicture.h"
#include "tests/dialog_x11/WindowManagerState.h"

namespace dialogx11 {
namespace {

// xcalc's own layout, in its window's client area: five keys a row, 44 px
// apart, rows 30 px apart from the first at y 79; the 7 key is the second
// of the fifth row, AC the last of the first. The display's digits above.
constexpr QRect kSevenKey{49, 199, 42, 28};
constexpr QPoint kSevenKeyMiddle{70, 213};
constexpr QPoint kClearKeyMiddle{201, 92};
constexpr QRect kDigits{38, 9, 186, 25};
// Long enough for xcalc to show a key's effect; a key that changes nothing
// (a display already full) gets this long to show it did not.
constexpr int kKeyEffectWaitMs = 300;
constexpr int kMostDigits = 20;

class XcalcOnX : public RealDialogFixture {
protected:
    void SetUpOnDisplay() override {
        if (!x11test::ProgramInstalled("xcalc")) GTEST_SKIP() << "xcalc is not installed";
        RemoveFirstPictureNote();
        OpenDialog();
        // Right of the dialog: the calculator is too tall to go below it.
        xcalc =
            StockProgram::Xcalc(display->Name(), DialogFrame().right() + 40, DialogFrame().top());
        ASSERT_NE(xcalc, nullptr);
        if (display->HasWindowManager()) {
            ASSERT_TRUE(
                WaitUntil([&] { return ShownByWindowManager(display->Name(), xcalc->Window()); }));
        }
        const auto area = hand->ClientAreaOnScreen(xcalc->Window());
        ASSERT_TRUE(area) << hand->LastError();
        origin = {area->x, area->y};
        ASSERT_NO_FATAL_FAILURE(
            AssertClearOfDialog(QRect(origin, QSize(area->width, area->height))));
    }

    pxengine::Image Capture(const QRect& part) {
        pxengine::Image shot;
        EXPECT_TRUE(hand->Capture(
            {origin.x() + part.x(), origin.y() + part.y(), part.width(), part.height()}, shot))
            << hand->LastError();
        return shot;
    }

    // The digits once xcalc has shown the effect of every key pressed.
    pxengine::Image SettledDigits() {
        pxengine::Image last = Capture(kDigits);
        for (;;) {
            QTest::qWait(kKeyEffectWaitMs);
            pxengine::Image now = Capture(kDigits);
            if (now.pixels == last.pixels) return now;
            last = std::move(now);
        }
    }

    void Press(QPoint key) {
        PointAt(origin.x() + key.x(), origin.y() + key.y());
        ASSERT_TRUE(hand->ClickLeft());
    }

    void TearDown() override {
        RemoveFirstPictureNote();
        RealDialogFixture::TearDown();
    }

    std::unique_ptr<StockProgram> xcalc;
    QPoint origin;
};

TEST_F(XcalcOnX, AScanForTheSevenKeyTypesSevensOnly) {
    // Away from every key: the keys show their plain look.
    PointAt(origin.x() + 5, origin.y() + 60);
    std::string said;
    ASSERT_NO_FATAL_FAILURE(GrabFirstPicture(xcalc->Window(), kSevenKey, said));
    const pxengine::Image cleared = SettledDigits();

    PointAt(origin.x() + 5, origin.y() + 60);
    BindHere();
    Click(kSlots[0].imageCheck);
    Click(ids::kStartButton);
    ASSERT_TRUE(WaitUntil([&] { return Capture(kDigits).pixels != cleared.pixels; }))
        << "the scan typed nothing";
    QTest::qWait(3000);  // the run the user watches
    StopRuns();
    const pxengine::Image typed = SettledDigits();

    // Typed again by hand, 7 after 7: one of these displays is the scan's,
    // unless another key came between.
    Press(kClearKeyMiddle);
    pxengine::Image shown = SettledDigits();
    ASSERT_EQ(shown.pixels, cleared.pixels) << "AC did not clear the display";
    int sevens = 0;
    while (shown.pixels != typed.pixels && sevens < kMostDigits) {
        Press(kSevenKeyMiddle);
        ++sevens;
        const pxengine::Image next = SettledDigits();
        if (next.pixels == shown.pixels) break;  // the display is full
        shown = next;
    }
    EXPECT_EQ(shown.pixels, typed.pixels)
        << "the scan typed something other than 7s (after " << sevens << " sevens by hand)";
}

}  // namespace
}  // namespace dialogx11
