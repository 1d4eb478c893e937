/*
 * Runs the test dialog's modal loop on a second thread, while the constructor waits until its
 * window can be found, so that a test can drive it from outside. The modal runner is installed
 * before that thread starts and removed only after it has been joined.
 */
#include "tests/win32/RunningDialog.h"

#include <gtest/gtest.h>

#include "tests/win32/WindowQueries.h"

RunningDialog::RunningDialog() {
    ui::InstallModalRunner(&m_runner);
    std::atomic<DWORD> threadId{0};
    m_uiThread = std::thread([&] {
        threadId = GetCurrentThreadId();
        m_result = dialog.DoModal();
        // Set after m_result, so whoever sees m_ended true also reads the finished result.
        m_ended = true;
    });
    WaitUntil([&] { return dialog.initialised.load(); });
    uiThreadId = threadId;
    hwnd = WaitForThreadWindow(uiThreadId, "像素猎犬自动按键");
    EXPECT_NE(hwnd, nullptr) << "the dialog was not shown";
    // As the window just opened by the user, it has the keyboard.
    SetForegroundWindow(hwnd);
}

RunningDialog::~RunningDialog() {
    if (!m_ended) {
        const HWND window = hwnd ? hwnd : FindThreadWindow(uiThreadId, "像素猎犬自动按键");
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }
    m_uiThread.join();
    ui::InstallModalRunner(nullptr);
}

std::optional<int> RunningDialog::WaitForResult(int timeoutMs) {
    if (!WaitUntil([&] { return m_ended.load(); }, timeoutMs)) return std::nullopt;
    return m_result;
}
