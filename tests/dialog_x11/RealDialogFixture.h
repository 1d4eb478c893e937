#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CpixhoundDlg.h"
#include "platform/Desktop.h"
#include "platform/GlobalKey.h"
#include "pxengine/x11/X11ScreenBackend.h"
#include "tests/dialog_x11/TargetProgram.h"
#include "tests/fakes/ProcessWideReset.h"
#include "tests/fakes/TempWorkingDir.h"
#include "tests/x11/support/TestDisplay.h"
#include "ui/qt/QtDialogWindow.h"

namespace dialogx11 {

// The main dialog on the test's X server with the real desktop and engine,
// pixhound-target as the window to bind and click, and a hand on the
// pointer (XTest) as the user's. The working directory is a fresh folder,
// so the log files of each test start empty.
class RealDialogFixture : public testing::Test {
protected:
    // The bind and calibration waits (1900 + 1500 + 500 and 3000 ms) run this
    // many times faster; runs keep real time.
    static constexpr int kWaitSpeedUp = 10;
    // pixhound-target's client size.
    static constexpr int kTargetWidthPx = 400;
    static constexpr int kTargetHeightPx = 300;

    void SetUp() final;
    void TearDown() override;
    // What a test adds to the set-up, once the display and the fixture's
    // connections are there.
    virtual void SetUpOnDisplay() {}

    // The dialog in a window of its own, shown as the application shows it,
    // taking `stopKey` if one is given.
    void OpenDialog(platform::GlobalKey* stopKey = nullptr);
    // Makes the helpers act on a dialog window, once it is on screen.
    void Drive(ui::QtDialogWindow& shown);
    // pixhound-target below the dialog, wholly on the screen, showing the
    // pictures; `options` go to it as they are.
    void StartTarget(const std::vector<TargetProgram::Picture>& pictures = {},
                     const std::vector<std::string>& options = {});
    // Where a window to bind goes: below the dialog, far enough that no click
    // meant for one reaches the other.
    QPoint BelowDialog() const;
    // Fails the test unless the screen area lies wholly on the screen and
    // clear of the dialog.
    void AssertClearOfDialog(const QRect& screenArea);

    // What the user does. A click goes through Qt to the control, so the
    // handler has run when it returns and the pointer stays where it is.
    void Click(int id);
    void TypeInto(int id, const QString& text);
    void PointAt(int screenX, int screenY);
    void PointAtTarget(ClientPoint point);
    // The bind button, the pointer staying where it is.
    void BindHere();
    // Pointer over the target at `point`, then the bind button.
    void BindAt(ClientPoint point);
    // Pointer over the target at `point`, then the calibrate button.
    void CalibrateAt(ClientPoint point);

    // The dialog's window: the fixture's own, or one the application opened.
    ui::QtDialogWindow& Shown() const { return *m_shown; }
    // Where it lies on the screen, with the window manager's frame if any.
    const QRect& DialogFrame() const { return m_dialogFrame; }
    std::string Text(int id) const { return m_shown->GetDlgItemText(id); }
    std::vector<std::string> RunLog() const;
    // The run-log line of a bind that found pixhound-target.
    static std::string BoundTargetLine();
    std::vector<std::string> DebugLog() const;

    // Stop, then every worker's end.
    void StopRuns();
    // StopRuns; then the clicks the target got.
    std::vector<ClientPoint> StopAndSettle();
    // Whether the target has had `count` left clicks, waiting for them.
    bool ClicksArrived(std::size_t count);
    // A click run every 30 ms until the target has had three clicks, then
    // StopAndSettle.
    std::vector<ClientPoint> ClickRunClicks();
    // The clicks the target got before a marker click of the test's own; no
    // click may follow the marker. For once every worker has ended.
    std::vector<ClientPoint> SettledClicks();
    // The test's own click at a screen point, to mark the end of the clicks
    // a window gets: returns once `arrived` says the window has it and a
    // stray click after it has had time to come.
    void ClickMarker(int screenX, int screenY, const std::function<bool()>& arrived);

    // Waits, serving events (workers' control reads need them), until the
    // condition holds; false on time-out.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

    ProcessWideReset processWide;
    x11test::TestDisplay* display = nullptr;
    std::unique_ptr<TempWorkingDir> workingDir;
    std::unique_ptr<platform::Desktop> desktop;
    std::unique_ptr<pxengine::x11::X11ScreenBackend> hand;
    std::unique_ptr<TargetProgram> target;
    std::unique_ptr<CpixhoundDlg> dialog;
    std::unique_ptr<ui::QtDialogWindow> window;

    // Shows that it is the test's click; away from every picture and point
    // the tests click.
    static constexpr ClientPoint kMarker{kTargetWidthPx - 5, kTargetHeightPx - 5};

private:
    ui::QtDialogWindow* m_shown = nullptr;
    QRect m_dialogFrame;
};

}  // namespace dialogx11
