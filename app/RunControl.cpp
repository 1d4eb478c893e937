#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "app/RunWorkers.h"
#include "runs/RunFlag.h"
#include "support/LogTexts.h"

// Deliberate: each press starts one more worker, also while one runs; two
// workers then scan (or click) side by side, and one Stop ends them all.
void CpixhoundDlg::OnBnClickedStart() {
    SetDlgItemText(ids::kStatusLine, "当前任务：自动识图");
    AppendRunLog(logtext::kScanStarted);
    g_runFlag = true;
    m_workers.Start([this] { ScanWorker(this); });
}

void CpixhoundDlg::OnBnClickedAutoClick() {
    SetDlgItemText(ids::kStatusLine, "当前任务：自动按键");
    AppendRunLog(logtext::kClickStarted);
    g_runFlag = true;
    m_workers.Start([this] { ClickWorker(this); });
}

// Workers end on their own at their next look at the flag: a scan worker
// after the pass under way, a click worker after the step under way.
void CpixhoundDlg::OnBnClickedStop() {
    g_runFlag = false;
    SetDlgItemText(ids::kStatusLine, "当前任务：已清除！");
}

// Deliberate: the window is closing: its control reads already answer at
// once, so every worker reaches its test of the flag within one pass or step.
// Waiting for them here, while still serving the UI thread's events, means no
// worker outlives the dialog or the engine.
void CpixhoundDlg::OnEndDialog() {
    ReleaseStopKey();
    g_runFlag = false;
    m_workers.JoinAll([this] {
        if (Window()) Window()->ServeEvents();
    });
    SaveState();
}
