#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/pixhound-drive/DesktopWindows.h"
#include "tools/pixhound-drive/InputTime.h"
#include "tools/pixhound-drive/ScreenGeometry.h"
#include "tools/pixhound-drive/UserInput.h"
#include "tools/pixhound-target/TargetRecord.h"

namespace drive {

// Where a session reads what pixhound and the target write.
struct SessionFiles {
    std::filesystem::path logFolder;  // pixhound's current directory
    std::filesystem::path targetRecord;
};

// What a bind wrote to the debug log.
struct BindOutcome {
    std::int32_t engineWindow = 0;        // the window the engine bound
    std::int32_t windowUnderPointer = 0;  // the window whose client area was taken
    int clientRight = 0;
    int clientBottom = 0;
};

// Times read just before the clicks that started and stopped a run.
struct RunTimes {
    InputTime start = 0;
    InputTime stop = 0;
};

struct CalibratedRun {
    RunTimes times;
    ScreenPoint point;        // where the pointer rested, in the target's client area
    ScreenPoint loggedPoint;  // what calibration wrote to the run log
};

struct SessionOutcome {
    BindOutcome bind;
    RunTimes scan;
    CalibratedRun clickRun;
};

// pixhound's dialog and pixhound-target on one desktop, driven through real
// pointer input as a user would: every step clicks the
// dialog's controls where they are on the screen and reads the outcome from
// the log files and the target's record. Every step throws DriveError when
// it cannot be done or its outcome does not come.
class ScriptedSession {
public:
    explicit ScriptedSession(SessionFiles files);
    ~ScriptedSession();
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;

    // Clicks the bind button and holds the pointer over the target until
    // the bind has been logged.
    BindOutcome BindTarget();
    // Ticks the slot's picture and the debug box, starts the scan, lets it
    // click the target `clicks` times, calls `whileRunning`, stops it and
    // waits until the target gets no more clicks.
    RunTimes ScanRun(int slot, std::size_t clicks, const std::function<void()>& whileRunning);
    // Starts the scan again with the boxes as a ScanRun left them, for
    // `clicks` clicks, and stops it.
    RunTimes RepeatScanRun(std::size_t clicks);
    // Calibrates on a spot of the target away from its pictures, then runs
    // the click run for `clicks` clicks, calls `whileRunning`, stops it and
    // waits as above.
    CalibratedRun CalibratedClickRun(std::size_t clicks,
                                     const std::function<void()>& whileRunning = {});
    // Asks the dialog to close, as its close box does.
    void CloseDialog();

    // The part of the screen that shows the dialog and the target, with
    // what a window manager put around them.
    ScreenRect BothWindows();

    WindowId DialogWindow() const { return m_dialog; }
    WindowId TargetWindow() const { return m_target; }

private:
    InputTime Click(int controlId);
    ScreenRect TargetArea();
    std::vector<std::string> RunLog() const;
    std::vector<std::string> DebugLog() const;
    pxtarget::TargetRecord Record() const;
    std::size_t ClicksAfter(InputTime time) const;
    void WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                   const std::string& what) const;
    void WaitUntilTargetQuiet() const;
    RunTimes RunUntilClicks(int startControl, std::size_t clicks,
                            const std::function<void()>& whileRunning);

    SessionFiles m_files;
    DesktopWindows m_windows;
    UserInput m_input;
    WindowId m_dialog;
    WindowId m_target;
};

}  // namespace drive
