#include <gtest/gtest.h>

#include <QAbstractButton>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "engine/EngineDriver.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"
#include "tests/dialog_x11/RealDialogFixture.h"
#include "tests/fakes/LogLines.h"

namespace dialogx11 {
namespace {

using Lines = std::vector<std::string>;

class BindingOnX : public RealDialogFixture {
protected:
    void SetUpOnDisplay() override {
        OpenDialog();
        StartTarget();
    }

    // As the user does it: a real click on the bind button, and the pointer
    // over the target at `point` as soon as the button is let go, while the
    // bind waits. Returns once the bind has written its last debug-log line.
    void BindByHand(ClientPoint point) {
        auto* button = qobject_cast<QAbstractButton*>(Shown().Control(ids::kBindButton));
        const QPoint onButton = button->mapToGlobal(button->rect().center());
        const std::size_t linesBefore = DebugLog().size();
        // Moved any earlier, the pointer could leave the button before the
        // release reaches it: a window manager holds pointer events back
        // while it decides about a click.
        const QMetaObject::Connection moveOn =
            QObject::connect(button, &QAbstractButton::released, [&] { PointAtTarget(point); });
        support::ScopedDelaySpeedUp speedUp(kWaitSpeedUp);
        EXPECT_TRUE(hand->MovePointer(onButton.x(), onButton.y()));
        EXPECT_TRUE(hand->ClickLeft());
        EXPECT_TRUE(WaitUntil([&] { return DebugLog().size() >= linesBefore + 7; }))
            << "the bind did not end";
        QObject::disconnect(moveOn);
    }

    std::pair<int, int> Pointer() {
        const auto position = desktop->CursorPos();
        return position ? std::make_pair(position->x, position->y) : std::make_pair(-1, -1);
    }

    std::pair<int, int> OnTarget(int x, int y) const {
        return {target->OriginX() + x, target->OriginY() + y};
    }

    void ExpectTargetAreaRecorded() {
        const ClientArea area = dialog->RecordedClientArea();
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.top, 0);
        EXPECT_EQ(area.width, kTargetWidthPx);
        EXPECT_EQ(area.height, kTargetHeightPx);
    }
};

TEST_F(BindingOnX, BindRecordsTheTargetAndUnbindLetsTheEngineGo) {
    // The run log names the window bound by its title and client size.
    const std::string bound = "绑定窗口：pixhound-target " + std::to_string(kTargetWidthPx) + "×" +
                              std::to_string(kTargetHeightPx);
    BindByHand({100, 80});
    EXPECT_EQ(RunLog(), (Lines{logtext::kBindDone, bound}));
    EXPECT_EQ(DebugLog(),
              BindDebugLines(target->Window(), target->Window(), kTargetWidthPx, kTargetHeightPx));
    EXPECT_EQ(BoxMessages(Text(ids::kLogBox)), (Lines{bound, logtext::kBindDone}));
    EXPECT_EQ(Text(ids::kStatusLine), statustext::kBinding);
    EXPECT_EQ(static_cast<std::uint32_t>(dialog->BoundWindow()), target->Window());
    ExpectTargetAreaRecorded();

    // The engine now counts from the target's client area.
    EXPECT_EQ(g_engine.MovePointerTo(10, 20), 1);
    EXPECT_EQ(Pointer(), OnTarget(10, 20));

    Click(ids::kUnbindButton);
    EXPECT_FALSE(g_engine.IsConnected());
    EXPECT_EQ(Text(ids::kStatusLine), statustext::kUnbound);
    EXPECT_EQ(g_engine.MovePointerTo(30, 40), 0);
    EXPECT_EQ(Pointer(), OnTarget(10, 20));
    EXPECT_EQ(static_cast<std::uint32_t>(dialog->BoundWindow()), target->Window());
    ExpectTargetAreaRecorded();
    EXPECT_EQ(RunLog(), (Lines{logtext::kBindDone, bound}));

    // A second unbind finds no engine and only sets the status line.
    Click(ids::kStopButton);
    Click(ids::kUnbindButton);
    EXPECT_EQ(Text(ids::kStatusLine), statustext::kUnbound);

    // Binding again connects an engine again: it reports the target and
    // counts from its client area once more.
    BindByHand({200, 150});
    EXPECT_TRUE(g_engine.IsConnected());
    EXPECT_EQ(static_cast<std::uint32_t>(dialog->BoundWindow()), target->Window());
    const Lines debug = DebugLog();
    ASSERT_EQ(debug.size(), 14u);
    EXPECT_EQ(Lines(debug.begin() + 7, debug.end()),
              BindDebugLines(target->Window(), target->Window(), kTargetWidthPx, kTargetHeightPx));
    EXPECT_EQ(RunLog(), (Lines{logtext::kBindDone, bound, logtext::kBindDone, bound}));
    ExpectTargetAreaRecorded();
    EXPECT_EQ(g_engine.MovePointerTo(30, 40), 1);
    EXPECT_EQ(Pointer(), OnTarget(30, 40));
}

}  // namespace
}  // namespace dialogx11
