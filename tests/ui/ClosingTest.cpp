/*
 * Starts scan and click runs through simulated mouse clicks, then closes the window or unbinds and
 * checks that the engine gets no further calls. The start helpers return only after two recorded
 * calls of their kind or a time-out, so the ending normally hits a run already under way. The
 * journal's call count and the dialog's worker count are the evidence.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "runs/RunFlag.h"
#include "support/DelayCounter.h"
#include "tests/ui/QtDialogFixture.h"

namespace {

// Closing the window while runs go on must end every worker before the
// dialog and the engine go away, without a hang and without a crash.
class Closing : public QtDialogFixture {
protected:
    void StartScan() {
        QTest::mouseClick(Control(kSlots[0].imageCheck), Qt::LeftButton);
        QTest::mouseClick(Control(ids::kStartButton), Qt::LeftButton);
        ASSERT_TRUE(
            WaitUntil([&] { return journal->CallsOf(DispatchId::FindImageInRect).size() >= 2; }));
    }
    void StartClicks() {
        qobject_cast<QLineEdit*>(Control(ids::kIntervalEdit))->setText(QStringLiteral("0"));
        QTest::mouseClick(Control(ids::kAutoClickButton), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return journal->CallsOf(DispatchId::ClickLeft).size() >= 2; }));
    }
    // What the application does when the user closes the window.
    void CloseWindow() {
        window->close();
        EXPECT_EQ(window->result(), 2);
        window->Close();
        EXPECT_EQ(dialog.RunningWorkers(), 0u);
        EXPECT_FALSE(g_runFlag);
        // The workers are already gone here, so a count that grows during the 30 ms wait would
        // reveal a late engine call.
        const std::size_t calls = journal->Calls().size();
        QTest::qWait(30);
        EXPECT_EQ(journal->Calls().size(), calls);
    }

    support::ScopedDelaySpeedUp m_speedUp{10};
};

TEST_F(Closing, DuringScanRun) {
    StartScan();
    CloseWindow();
}

TEST_F(Closing, DuringClickRun) {
    StartClicks();
    CloseWindow();
}

TEST_F(Closing, DuringBothRuns) {
    StartScan();
    StartClicks();
    // Start is pressed again with both runs already going, so closing must also cope with that
    // extra click.
    QTest::mouseClick(Control(ids::kStartButton), Qt::LeftButton);
    CloseWindow();
}

TEST_F(Closing, UnbindDuringRunsLeavesThemHarmless) {
    StartScan();
    StartClicks();
    QTest::mouseClick(Control(ids::kUnbindButton), Qt::LeftButton);
    EXPECT_TRUE(journal->destroyed);
    const std::size_t calls = journal->Calls().size();
    QTest::qWait(30);
    EXPECT_EQ(journal->Calls().size(), calls);
    // Unbinding destroys the engine but ends neither worker; both stay counted until Stop is
    // pressed.
    EXPECT_EQ(dialog.RunningWorkers(), 2u);
    QTest::mouseClick(Control(ids::kStopButton), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return dialog.RunningWorkers() == 0; }));
}

}  // namespace
