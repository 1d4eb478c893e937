// A row of buttons of one size and style whose labels differ, in a window of
// the test's own: the user cuts one with pixhound-grab, which writes the
// picture's note, and the window then greys that button out while the scan
// runs. With the note the scan takes none of the others for it; without the
// note, Start says that the picture has look-alikes in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "runs/ScanLogLines.h"
#include "tests/dialog_x11/RealDialogFixture.h"
#include "tests/dialog_x11/TaskPicture.h"
#include "tests/dialog_x11/WindowManagerState.h"
#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/TestWindow.h"

namespace dialogx11 {
namespace {

using x11test::ButtonEvent;

constexpr int kWindowWidthPx = 240;
constexpr int kWindowHeightPx = 70;
// The buttons' left edges in the window, all at kButtonY; each is 40 x 16,
// labelled 1 to 4.
constexpr std::array<int, 4> kButtonX{10, 60, 110, 160};
constexpr int kButtonY = 20;
// A patch of noise that 图2.bmp shows, found in every pass, so that the
// test can count passes; and a point of the window's own grey for the
// test's marker click.
constexpr ClientPoint kPatch{200, 45};
constexpr ClientPoint kGrey{5, 60};
constexpr std::uint32_t kGreyColour = 0xFFC0C0C0u;

// The button as a toolkit shows it disabled: every colour halfway to grey.
pxengine::Image Greyed(pxengine::Image button) {
    for (std::uint32_t& pixel : button.pixels) {
        pixel = 0xFF000000u | (((pixel & 0xFEFEFEu) >> 1) + 0x404040u);
    }
    return button;
}

pxengine::Image WindowContent() {
    pxengine::Image content = pxtest::Filled(kWindowWidthPx, kWindowHeightPx, kGreyColour);
    pxtest::Paste(content, pxtest::Noise(20, 14, 77), kPatch.x, kPatch.y);
    return content;
}

class LookAlikeButtonsOnX : public RealDialogFixture {
protected:
    void SetUpOnDisplay() override {
        RemoveFirstPictureNote();
        OpenDialog();
        const QPoint place = BelowDialog();
        m_window =
            x11test::TestWindow::Open(display->Name(), place.x(), place.y(), WindowContent());
        ASSERT_NE(m_window, nullptr) << "the button row did not come up";
        for (std::size_t i = 0; i < kButtonX.size(); ++i) {
            m_buttons[i] = m_window->AddChild(kButtonX[i], kButtonY,
                                              pxtest::Button(static_cast<std::uint32_t>(i + 1)));
            ASSERT_NE(m_buttons[i], 0u);
        }
        if (display->HasWindowManager()) {
            ASSERT_TRUE(
                WaitUntil([&] { return ShownByWindowManager(display->Name(), m_window->Id()); }));
        }
        m_origin = m_window->Origin();
        ASSERT_NO_FATAL_FAILURE(
            AssertClearOfDialog(QRect(m_origin.x, m_origin.y, kWindowWidthPx, kWindowHeightPx)));
    }

    void TearDown() override {
        RemoveFirstPictureNote();
        RealDialogFixture::TearDown();
    }

    // The user cuts button 1 from the window with pixhound-grab.
    void CutFirstButton() {
        std::string said;
        ASSERT_NO_FATAL_FAILURE(
            GrabFirstPicture(m_window->Id(), QRect(kButtonX[0], kButtonY, 40, 16), said));
    }

    // Binds the window, ticks 图1 and the patch's 图2 with 调试开关, starts.
    void StartScan() {
        WriteTaskPicture("pictures1", "图2.bmp",
                         pxtest::Crop(WindowContent(), kPatch.x, kPatch.y, 20, 14));
        PointAt(m_origin.x + kGrey.x, m_origin.y + kGrey.y);
        BindHere();
        ASSERT_EQ(static_cast<std::uint32_t>(dialog->BoundWindow()), m_window->Id());
        Click(kSlots[0].imageCheck);
        Click(kSlots[1].imageCheck);
        Click(ids::kDebugCheck);
        Click(ids::kStartButton);
    }

    std::size_t PatchHits() const {
        const std::vector<std::string> run = RunLog();
        return static_cast<std::size_t>(
            std::ranges::count(run, HitLine("图2.bmp", kPatch.x, kPatch.y)));
    }

    std::size_t PressesOn(xcb_window_t pressed) {
        return static_cast<std::size_t>(std::ranges::count_if(
            m_window->ButtonEventsSoFar(),
            [&](const ButtonEvent& event) { return event.press && event.window == pressed; }));
    }

    // Button 1 is pressed; then the window greys it out (a child of its own
    // over it, that takes the presses there) and the scan goes on for
    // three passes more. The presses each other button got, once the runs
    // have ended.
    std::array<std::size_t, 3> PressesOnTheOthersAfterGreying() {
        EXPECT_TRUE(WaitUntil([&] { return PressesOn(m_buttons[0]) >= 2; }))
            << "the scan never pressed button 1";
        const xcb_window_t greyed =
            m_window->AddChild(kButtonX[0], kButtonY, Greyed(pxtest::Button(1)));
        EXPECT_NE(greyed, 0u);
        const std::size_t hitsBefore = PatchHits();
        EXPECT_TRUE(WaitUntil([&] { return PatchHits() >= hitsBefore + 3; }, 20000));
        StopRuns();
        const auto markerArrived = [&] {
            return std::ranges::any_of(m_window->ButtonEventsSoFar(), [&](const ButtonEvent& e) {
                return e.press && e.window == m_window->Id() && e.windowX == kGrey.x &&
                       e.windowY == kGrey.y;
            });
        };
        ClickMarker(m_origin.x + kGrey.x, m_origin.y + kGrey.y, markerArrived);
        return {PressesOn(m_buttons[1]), PressesOn(m_buttons[2]), PressesOn(m_buttons[3])};
    }

    std::unique_ptr<x11test::TestWindow> m_window;
    std::array<xcb_window_t, 4> m_buttons{};
    x11test::ScreenPosition m_origin;
};

TEST_F(LookAlikeButtonsOnX, WithTheNoteNoOtherButtonIsEverPressed) {
    ASSERT_NO_FATAL_FAILURE(CutFirstButton());
    ASSERT_NO_FATAL_FAILURE(StartScan());
    EXPECT_EQ(PressesOnTheOthersAfterGreying(), (std::array<std::size_t, 3>{0, 0, 0}));
    const std::vector<std::string> run = RunLog();
    EXPECT_EQ(std::ranges::count(run, *LookAlikesLine("图1.bmp", pxengine::PlaceCount{4})), 0);
}

TEST_F(LookAlikeButtonsOnX, WithoutTheNoteStartNamesTheLookAlikesWhichTheScanThenPresses) {
    ASSERT_NO_FATAL_FAILURE(CutFirstButton());
    RemoveFirstPictureNote();
    ASSERT_NO_FATAL_FAILURE(StartScan());
    const std::array<std::size_t, 3> others = PressesOnTheOthersAfterGreying();
    const std::vector<std::string> run = RunLog();
    EXPECT_EQ(std::ranges::count(run, *LookAlikesLine("图1.bmp", pxengine::PlaceCount{4})), 1);
    // Of the three passes that found the patch after the greying, the last
    // two searched for 图1 after it.
    EXPECT_GE(others[0] + others[1] + others[2], 2u) << "a look-alike in each pass";
}

}  // namespace
}  // namespace dialogx11
