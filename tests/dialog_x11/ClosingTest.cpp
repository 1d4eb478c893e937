#include <gtest/gtest.h>

#include <algorithm>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "engine/EngineDriver.h"
#include "runs/RunFlag.h"
#include "support/LogTexts.h"
#include "tests/dialog_x11/ApplicationFixture.h"
#include "tests/dialog_x11/RunTestPictures.h"
#include "tests/dialog_x11/TaskPicture.h"

namespace dialogx11 {
namespace {

constexpr ClientPoint kClickPoint{20, 20};

// The application as it starts, with its own desktop and engine: the user
// binds the target, starts a scan and a click run, and closes the window
// with its close box while they run.
class ClosingOnX : public ApplicationFixture {
protected:
    void SetUpOnDisplay() override {
        m_picture = WriteTaskPicture("pictures1", "图1.bmp", FirstPicture());
    }

    // The two runs fight over the pointer, so a click of either may land
    // where the other one put it; the debug log's header tells that the
    // click worker has begun.
    void StartRuns() {
        StartTarget({{m_picture, kFirstPicturePlace}});
        BindAt({kClickPoint.x + 100, kClickPoint.y});
        Click(kSlots[0].imageCheck);
        Click(ids::kStartButton);
        ASSERT_TRUE(WaitUntil([&] { return !target->Clicks().empty(); }))
            << "the scan did not click";
        TypeInto(ids::kClickXEdit, QString::number(kClickPoint.x));
        TypeInto(ids::kClickYEdit, QString::number(kClickPoint.y));
        TypeInto(ids::kIntervalEdit, "0");
        Click(ids::kAutoClickButton);
        const std::size_t scanClicks = target->Clicks().size();
        ASSERT_TRUE(WaitUntil([&] {
            return DebugLog() == std::vector<std::string>{logtext::kClickWorkerStarted} &&
                   target->Clicks().size() >= scanClicks + 2;
        })) << "the click run did not begin";
    }

    std::string m_picture;
};

TEST_F(ClosingOnX, ClosingDuringRunsEndsThemBeforeTheDialogAndEngineGo) {
    RunApplication({"--fresh"}, [&] { StartRuns(); });
    EXPECT_FALSE(g_runFlag);
    EXPECT_FALSE(g_engine.IsConnected());
    const std::vector<ClientPoint> clicks = SettledClicks();
    EXPECT_TRUE(std::ranges::all_of(clicks, [](ClientPoint click) {
        return InHitBox(click) || click == kClickPoint;
    })) << testing::PrintToString(clicks);
}

}  // namespace
}  // namespace dialogx11
