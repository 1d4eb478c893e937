#pragma once

#include <optional>
#include <thread>

#include "tests/win32/TestMainDialog.h"
#include "ui/win32/Win32Api.h"
#include "ui/win32/Win32ModalRunner.h"

// The test dialog running modally on a thread of its own, as the dialog's
// UI thread; the test's thread acts as the user and as a worker would.
class RunningDialog {
public:
    RunningDialog();
    ~RunningDialog();
    RunningDialog(const RunningDialog&) = delete;
    RunningDialog& operator=(const RunningDialog&) = delete;

    HWND Control(int id) const { return GetDlgItem(hwnd, id); }
    // The dialog's result once it has ended within the time; nothing if it
    // is still open.
    std::optional<int> WaitForResult(int timeoutMs = 5000);

    TestMainDialog dialog;
    DWORD uiThreadId = 0;
    HWND hwnd = nullptr;

private:
    ui::win32::Win32ModalRunner m_runner;
    std::thread m_uiThread;
    std::atomic<bool> m_ended{false};
    int m_result = 0;
};
