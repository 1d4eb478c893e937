/*
 * Runs pixhound's dialog modally on its own thread and drives it from the test's thread through
 * window messages. The constructor waits for the thread to publish its id, because the search for
 * the window needs it. Clicks are posted and return before the dialog has handled them, so
 * starting a run waits until its effect shows. The destructor cancels the dialog, joins the thread
 * and only then removes the modal runner.
 */
#include "tests/win32/ShownPixhound.h"

#include <gtest/gtest.h>

#include "app/ControlIds.h"
#include "runs/RunFlag.h"
#include "support/LogText.h"
#include "tests/fakes/LogLines.h"
#include "tests/win32/WindowQueries.h"

namespace win32test {
namespace {

constexpr char kCaption[] = "像素猎犬自动按键";

}  // namespace

ShownPixhound::ShownPixhound(platform::Desktop& desktop, CpixhoundDlg::EngineFactory createEngine,
                             platform::GlobalKey* stopKey)
    : dialog(desktop, std::move(createEngine), nullptr, stopKey) {
    ui::InstallModalRunner(&m_runner);
    m_uiThread = std::thread([this] {
        uiThreadId = GetCurrentThreadId();
        dialog.DoModal();
    });
    WaitUntil([this] { return uiThreadId.load() != 0; });
    hwnd = WaitForThreadWindow(uiThreadId, kCaption);
    EXPECT_NE(hwnd, nullptr) << "the dialog was not shown";
}

ShownPixhound::~ShownPixhound() {
    PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    m_uiThread.join();
    ui::InstallModalRunner(nullptr);
}

void ShownPixhound::Click(int id) const {
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Control(id)));
}

void ShownPixhound::Tick(int id) const {
    // Sent, not posted, so the box is already checked when the dialog handles the click
    // notification that follows.
    SendMessageW(Control(id), BM_SETCHECK, BST_CHECKED, 0);
    Click(id);
}

void ShownPixhound::StartClickRun(int intervalMs) {
    SetWindowTextW(Control(ids::kIntervalEdit), std::to_wstring(intervalMs).c_str());
    Click(ids::kAutoClickButton);
    EXPECT_TRUE(WaitUntil([this] { return g_runFlag && dialog.RunningWorkers() == 1; }))
        << "the click run did not start";
}

bool ShownPixhound::RunEnded() {
    return !g_runFlag && dialog.RunningWorkers() == 0;
}

std::vector<std::string> ShownPixhound::RunLog() const {
    return FileMessages(workingDir.ReadFile(support::kRunLogFile));
}

std::vector<std::string> ShownPixhound::DebugLog() const {
    return FileMessages(workingDir.ReadFile(support::kDebugLogFile));
}

}  // namespace win32test
