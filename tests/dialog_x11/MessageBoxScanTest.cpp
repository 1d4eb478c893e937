#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "pxengine/PictureFinder.h"
#include "tests/dialog_x11/RealDialogFixture.h"
#include "tests/dialog_x11/TaskPicture.h"
#include "tests/dialog_x11/WindowManagerState.h"
#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/MessageBoxWindow.h"

namespace dialogx11 {
namespace {

using x11test::ButtonEvent;
using x11test::MessageBoxWindow;

constexpr double kScanSimilarity = 0.7;
// On the box's own grey, away from the label and the buttons.
constexpr ClientPoint kBoxMarker{200, 50};

double WhiteShare(const pxengine::Image& picture) {
    const auto white = std::ranges::count_if(
        picture.pixels, [](std::uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; });
    return static_cast<double>(white) / static_cast<double>(picture.pixels.size());
}

// Log lines as they read, for a failure message.
std::string OneLinePerMessage(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) text += "\n  " + message;
    return text;
}

pxengine::PixelRect Whole(const pxengine::Image& image) {
    return {0, 0, image.width, image.height};
}

// A user's own message box: a label on top, "Accept" and "Decline" below,
// bound with the pointer on the label, as a user who points at the middle
// of a dialog does.
class MessageBoxOnX : public RealDialogFixture {
protected:
    void SetUpOnDisplay() override {
        OpenDialog();
        const QPoint place = BelowDialog();
        box = MessageBoxWindow::Open(display->Name(), place.x(), place.y());
        ASSERT_NE(box, nullptr) << "the message box did not come up";
        if (display->HasWindowManager()) {
            ASSERT_TRUE(WaitUntil([&] {
                return ShownByWindowManager(display->Name(), box->Box().Id());
            })) << "the window manager did not take the message box on";
        }
        origin = box->Box().Origin();
        ASSERT_NO_FATAL_FAILURE(AssertClearOfDialog(
            QRect(origin.x, origin.y, MessageBoxWindow::kWidthPx, MessageBoxWindow::kHeightPx)));
    }

    pxengine::Image CaptureBox() {
        pxengine::Image shot;
        const auto area = hand->ClientAreaOnScreen(box->Box().Id());
        EXPECT_TRUE(area && hand->Capture(*area, shot)) << hand->LastError();
        return shot;
    }

    void PointAtBox(int x, int y) { PointAt(origin.x + x, origin.y + y); }

    // The part of the box each press of the runs landed on, once the runs
    // have ended: presses before a marker press on the box's own grey.
    std::vector<std::string> SettledPresses() {
        x11test::TestWindow& boxWindow = box->Box();
        const auto isMarker = [&](const ButtonEvent& event) {
            return event.press && event.window == boxWindow.Id();
        };
        ClickMarker(origin.x + kBoxMarker.x, origin.y + kBoxMarker.y,
                    [&] { return std::ranges::any_of(boxWindow.ButtonEventsSoFar(), isMarker); });
        const std::vector<ButtonEvent> events = boxWindow.ButtonEventsSoFar();
        const auto marker = std::ranges::find_if(events, isMarker);
        EXPECT_LE(std::distance(marker, events.end()), 2)
            << "presses arrived after the runs had ended: " << testing::PrintToString(events);
        std::vector<std::string> parts;
        for (auto event = events.begin(); event != marker; ++event) {
            if (event->press) parts.push_back(box->PartName(event->window));
        }
        return parts;
    }

    std::unique_ptr<MessageBoxWindow> box;
    x11test::ScreenPosition origin;
};

TEST_F(MessageBoxOnX, ScanPressesTheButtonCutFromTheBoxNeverTheLabelAbove) {
    // The user cuts the Accept button from a capture of the box.
    const pxengine::Image shot = CaptureBox();
    ASSERT_EQ(std::make_pair(shot.width, shot.height),
              std::make_pair(MessageBoxWindow::kWidthPx, MessageBoxWindow::kHeightPx));
    constexpr pxengine::PixelRect kAccept = MessageBoxWindow::kAccept;
    const pxengine::Image button =
        pxtest::Crop(shot, kAccept.left, kAccept.top, kAccept.WidthPx(), kAccept.HeightPx());
    EXPECT_NEAR(WhiteShare(button), 0.83, 0.02);
    WriteTaskPicture("pictures3", "图1.bmp", button);

    // The scene holds the trap: the first place in row-major order that
    // reaches the scan's share lies on the label, more than a picture's
    // height above the buttons, so a search that took the first hit (and
    // the best place up to a picture's height below it) would press the
    // label. Each row of places is searched on its own, so the row found
    // does not depend on which place of a row a search prefers.
    pxengine::PictureFinder finder;
    std::optional<pxengine::PictureMatch> first;
    for (int y = 0; !first && y + button.height <= shot.height; ++y) {
        first =
            finder.Find(shot, {0, y, shot.width, y + button.height}, button, {}, kScanSimilarity);
    }
    ASSERT_TRUE(first) << "no place reaches the scan's share";
    const pxengine::PixelRect firstPlace{first->position.x, first->position.y,
                                         first->position.x + button.width,
                                         first->position.y + button.height};
    EXPECT_FALSE(pxengine::Intersect(firstPlace, MessageBoxWindow::kLabel).Empty());
    EXPECT_LT(firstPlace.bottom, kAccept.top);
    // The exact copy is the Accept button and nothing else.
    const auto exact = finder.Find(shot, Whole(shot), button, {}, 1.0);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->position, (pxengine::PicturePosition{kAccept.left, kAccept.top}));
    EXPECT_FALSE(finder.Find(shot, MessageBoxWindow::kDecline, button, {}, 1.0));

    Click(ids::kTask3Check);
    PointAtBox(MessageBoxWindow::kLabel.left + MessageBoxWindow::kLabel.WidthPx() / 2,
               MessageBoxWindow::kLabel.top + MessageBoxWindow::kLabel.HeightPx() / 2);
    BindHere();
    EXPECT_EQ(static_cast<std::uint32_t>(dialog->BoundWindow()), box->Box().Id());
    const ClientArea area = dialog->RecordedClientArea();
    EXPECT_EQ(std::make_pair(area.width, area.height),
              std::make_pair(MessageBoxWindow::kWidthPx, MessageBoxWindow::kHeightPx));

    Click(kSlots[0].imageCheck);
    Click(ids::kDebugCheck);
    Click(ids::kStartButton);
    constexpr std::size_t kPresses = 3;
    // A press and a release each.
    const auto pressesArrived = [&] {
        return box->Box().ButtonEventsSoFar().size() >= 2 * kPresses;
    };
    EXPECT_TRUE(WaitUntil(pressesArrived))
        << "the scan pressed nothing; run log:" << OneLinePerMessage(RunLog());
    StopRuns();
    const std::vector<std::string> parts = SettledPresses();
    EXPECT_GE(parts.size(), kPresses);
    EXPECT_THAT(parts, testing::Each(std::string("Accept")))
        << "run log:" << OneLinePerMessage(RunLog());
}

}  // namespace
}  // namespace dialogx11
