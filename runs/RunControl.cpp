#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "runs/RunFlag.h"
#include "runs/Workers.h"
#include "support/DebugLog.h"

std::atomic<bool> g_runFlag{false};

void CpixhoundDlg::OnBnClickedStart() {
    SetDlgItemText(ids::kStatusLine, "当前任务：自动识图");
    AppendRunLog("开启自动识图");
    g_runFlag = true;
    m_workers.Start([this] { ScanWorker(this); });
}

// Workers end on their own at their next look at the flag: a scan worker
// after the pass under way, a click worker after the step under way.
void CpixhoundDlg::OnBnClickedStop() {
    g_runFlag = false;
    SetDlgItemText(ids::kStatusLine, "当前任务：已清除！");
}

int ScanWorker(CpixhoundDlg* dialog) {
    ResetDebugLog("开始自动识图按键");
    // Deliberate: the pictures are checked here, just after the reset, and
    // not in the Start handler: the reset empties the debug log, so problem
    // lines written before it would be lost from that file. Each worker
    // checks when it starts, also the second of two Starts, and the run goes
    // on whatever it finds.
    dialog->CheckTickedPictures();
    while (g_runFlag) dialog->ScanPass();
    return 1;
}

// The window is closing: its control reads already answer at once, so every
// worker reaches its test of the flag within one pass or step. Waiting for
// them here, while still serving the UI thread's events, means no worker
// outlives the dialog or the engine.
void CpixhoundDlg::OnEndDialog() {
    g_runFlag = false;
    m_workers.JoinAll([this] {
        if (Window()) Window()->ServeEvents();
    });
}
