#pragma once

// The Windows API first, its name macros undone, as the dialog's headers need it.
#include "ui/win32/Win32Api.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/CpixhoundDlg.h"
#include "tests/fakes/ProcessWideReset.h"
#include "tests/fakes/TempWorkingDir.h"
#include "ui/win32/Win32ModalRunner.h"

namespace win32test {

// pixhound's dialog on the Win32 host, over the desktop and engine given,
// run modally on a thread of its own as the application's UI thread; the
// test's thread is the user and other programs. The working directory is a
// fresh folder, so the log files start empty.
class ShownPixhound {
public:
    ShownPixhound(platform::Desktop& desktop, CpixhoundDlg::EngineFactory createEngine,
                  platform::GlobalKey* stopKey = nullptr);
    ~ShownPixhound();
    ShownPixhound(const ShownPixhound&) = delete;
    ShownPixhound& operator=(const ShownPixhound&) = delete;

    HWND Control(int id) const { return GetDlgItem(hwnd, id); }
    // A click as the button's own notification brings it, active window or not.
    void Click(int id) const;
    // A checkbox ticked as a click on it leaves it.
    void Tick(int id) const;
    // A click run clicking every `intervalMs`.
    void StartClickRun(int intervalMs = 10);
    bool RunEnded();
    std::vector<std::string> RunLog() const;
    std::vector<std::string> DebugLog() const;

    ProcessWideReset processWide;
    TempWorkingDir workingDir;
    CpixhoundDlg dialog;
    std::atomic<DWORD> uiThreadId{0};
    HWND hwnd = nullptr;

private:
    ui::win32::Win32ModalRunner m_runner;
    std::thread m_uiThread;
};

}  // namespace win32test
