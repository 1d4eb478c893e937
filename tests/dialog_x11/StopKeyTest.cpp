#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "platform/GlobalKeyFactory.h"
#include "platform/x11/KeyGrab.h"
#include "platform/x11/xcb/KeyboardMapping.h"
#include "runs/RunFlag.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"
#include "tests/dialog_x11/RealDialogFixture.h"
#include "tests/dialog_x11/RunTestPictures.h"
#include "tests/dialog_x11/TaskPicture.h"
#include "tests/x11/support/XTestInput.h"

namespace dialogx11 {
namespace {

using Lines = std::vector<std::string>;
constexpr xcb_keysym_t kF8Keysym = platform::x11::kF1Keysym + 7;

// The dialog with the display's stop key, F8 as no settings file names
// another, scanning pixhound-target for task one's first picture in slot 2.
// The other programs of this folder, which may run beside this one, write
// and remove slot 1's picture in the same task folders.
class StopKeyOnX : public RealDialogFixture {
protected:
    void SetUpOnDisplay() override {
        keyboard = x11test::XTestInput::Open(display->Name());
        ASSERT_NE(keyboard, nullptr);
        BeforeTheDialog();
        const std::string picture = WriteTaskPicture("pictures1", "图2.bmp", FirstPicture());
        stopKey = platform::CreateGlobalKey();
        OpenDialog(stopKey.get());
        StartTarget({{picture, kFirstPicturePlace}});
    }
    // What another program does before pixhound starts.
    virtual void BeforeTheDialog() {}

    void TearDown() override {
        RealDialogFixture::TearDown();
        stopKey.reset();
    }

    // A scan run clicking the target, which has the keyboard focus.
    void ScanWithTheTargetFocused() {
        BindAt({20, 20});
        Click(kSlots[1].imageCheck);
        Click(ids::kStartButton);
        ASSERT_TRUE(WaitUntil([&] { return target->Clicks().size() >= 3; }))
            << "the scan clicked " << target->Clicks().size() << " times";
        ASSERT_TRUE(keyboard->Focus(target->Window()));
        ASSERT_EQ(keyboard->Focused(), target->Window());
    }

    std::string StopToolTip() { return Shown().Control(ids::kStopButton)->toolTip().toStdString(); }

    std::unique_ptr<x11test::XTestInput> keyboard;
    std::unique_ptr<platform::GlobalKey> stopKey;
};

TEST_F(StopKeyOnX, F8EndsAScanRunWhileAnotherWindowHasTheFocus) {
    EXPECT_EQ(StopToolTip(), "停止 (F8)");
    ScanWithTheTargetFocused();

    ASSERT_TRUE(keyboard->TypeKey(kF8Keysym));
    ASSERT_TRUE(WaitUntil([&] { return dialog->RunningWorkers() == 0; }))
        << "the scan did not end after F8";
    EXPECT_FALSE(g_runFlag);
    EXPECT_EQ(Text(ids::kStatusLine), statustext::kStopped);
    // Nothing is clicked once the workers have ended: every click the
    // target gets from now on is the test's marker.
    const std::vector<ClientPoint> clicks = SettledClicks();
    EXPECT_TRUE(std::ranges::all_of(clicks, InHitBox)) << testing::PrintToString(clicks);
    EXPECT_EQ(RunLog(), (Lines{logtext::kBindDone, BoundTargetLine(), logtext::kScanStarted}));
}

// Another program holds F8 with no lock key before pixhound starts.
class StopKeyHeldOnX : public StopKeyOnX {
protected:
    void BeforeTheDialog() override {
        holder = platform::x11::XcbConnection::Open(display->Name().c_str());
        ASSERT_NE(holder, nullptr);
        grab = std::make_unique<platform::x11::KeyGrab>(
            *holder, platform::x11::KeycodeOf(*holder, kF8Keysym), 0);
        ASSERT_TRUE(grab->Held());
    }
    void TearDown() override {
        StopKeyOnX::TearDown();
        grab.reset();
    }

    std::unique_ptr<platform::x11::XcbConnection> holder;
    std::unique_ptr<platform::x11::KeyGrab> grab;
};

TEST_F(StopKeyHeldOnX, OneLineSaysSoAndTheStopButtonStillStops) {
    EXPECT_EQ(RunLog(), Lines{std::string(logtext::kStopKeyTaken) + "F8"});
    EXPECT_EQ(StopToolTip(), "");
    ScanWithTheTargetFocused();

    const std::vector<ClientPoint> clicks = StopAndSettle();
    EXPECT_FALSE(g_runFlag);
    EXPECT_TRUE(std::ranges::all_of(clicks, InHitBox)) << testing::PrintToString(clicks);
    EXPECT_EQ(RunLog(), (Lines{std::string(logtext::kStopKeyTaken) + "F8", logtext::kBindDone,
                               BoundTargetLine(), logtext::kScanStarted}));
}

}  // namespace
}  // namespace dialogx11
