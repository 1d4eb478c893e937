#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "app/RunWorkers.h"
#include "runs/RunFlag.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"

// Deliberate: each press starts one more worker, also while one runs; two
// workers then scan (or click) side by side, and one Stop ends them all.
// The run is named here, on the UI thread, not when the worker's thread
// begins: a Stop before that must end it too.
void CpixhoundDlg::OnBnClickedStart() {
    SetDlgItemText(ids::kStatusLine, statustext::kScanning);
    AppendRunLog(logtext::kScanStarted);
    const RunGeneration run = BeginRun();
    m_workers.Start([this, run] { ScanWorker(this, run); });
}

void CpixhoundDlg::OnBnClickedAutoClick() {
    SetDlgItemText(ids::kStatusLine, statustext::kClicking);
    AppendRunLog(logtext::kClickStarted);
    const RunGeneration run = BeginRun();
    m_workers.Start([this, run] { ClickWorker(this, run); });
}

// Deliberate (a mend): Stop ends every run under way for good; a later Start
// begins runs of its own and never lets a stopped worker go on, although it
// sets the flag again (a click worker woke from its interval and clicked on
// beside the new run, a scan worker went on past its pass). Workers end on
// their own at their next look: a scan worker after the pass under way, a
// click worker after the step under way, whose interval wait ends at once.
void CpixhoundDlg::OnBnClickedStop() {
    EndRuns();
    SetDlgItemText(ids::kStatusLine, statustext::kStopped);
}

// Deliberate: the window is closing: its control reads already answer at
// once, so every worker reaches its test of the flag within one pass or step.
// Waiting for them here, while still serving the UI thread's events, means no
// worker outlives the dialog or the engine.
void CpixhoundDlg::OnEndDialog() {
    ReleaseStopKey();
    EndRuns();
    m_workers.JoinAll([this] {
        if (Window()) Window()->ServeEvents();
    });
    SaveState();
}
