#include <gtest/gtest.h>

#include <string>

#include "tests/dialog_x11/RealDialogFixture.h"
#include "tests/dialog_x11/StockProgram.h"
#include "tests/dialog_x11/WindowManagerState.h"
#include "tests/fakes/LogLines.h"

namespace dialogx11 {
namespace {

// The stock X11 message box, bound by a user who points at its text: the
// widget under the pointer is the label, a window of its own inside the box.
class XmessageOnX : public RealDialogFixture {
protected:
    void SetUpOnDisplay() override {
        if (!x11test::ProgramInstalled("xmessage")) {
            GTEST_SKIP() << "xmessage is not installed";
        }
        OpenDialog();
        const QPoint place = BelowDialog();
        xmessage = StockProgram::Xmessage(display->Name(), place.x(), place.y(),
                                          "Accept the licence and install this?");
        ASSERT_NE(xmessage, nullptr);
        if (display->HasWindowManager()) {
            ASSERT_TRUE(WaitUntil([&] {
                return ShownByWindowManager(display->Name(), xmessage->Window());
            })) << "the window manager did not take xmessage on";
        }
    }

    std::unique_ptr<StockProgram> xmessage;
};

TEST_F(XmessageOnX, BindOverTheLabelRecordsTheBoxsClientArea) {
    const platform::WindowId box = xmessage->Window();
    const auto boxArea = desktop->ClientRect(box);
    const auto onScreen = hand->ClientAreaOnScreen(box);
    ASSERT_TRUE(boxArea && onScreen) << hand->LastError();
    ASSERT_NO_FATAL_FAILURE(
        AssertClearOfDialog(QRect(onScreen->x, onScreen->y, onScreen->width, onScreen->height)));

    // The label runs along the top of the box, the buttons below it.
    const platform::ScreenPoint onLabel{onScreen->x + onScreen->width / 2, onScreen->y + 15};
    PointAt(onLabel.x, onLabel.y);
    const platform::WindowId label = desktop->WindowFromPoint(onLabel);
    const auto labelArea = desktop->ClientRect(label);
    ASSERT_NE(label, box) << "the pointer is not over a widget of the box";
    ASSERT_TRUE(labelArea);
    ASSERT_LT(labelArea->bottom, boxArea->bottom) << "the widget under the pointer is no label";

    BindHere();
    EXPECT_EQ(static_cast<platform::WindowId>(dialog->BoundWindow()), box);
    const ClientArea area = dialog->RecordedClientArea();
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.width, boxArea->right);
    EXPECT_EQ(area.height, boxArea->bottom);
    EXPECT_EQ(DebugLog(), BindDebugLines(box, box, boxArea->right, boxArea->bottom));
}

}  // namespace
}  // namespace dialogx11
