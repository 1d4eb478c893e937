#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "app/RunWorkers.h"
#include "engine/EngineDriver.h"
#include "runs/ClickLogLines.h"
#include "runs/RunFlag.h"
#include "support/DebugLog.h"
#include "support/DecimalText.h"
#include "support/DelayMs.h"
#include "support/LogTexts.h"

int ClickWorker(CpixhoundDlg* dialog, RunGeneration run) {
    const WorkerOfRun worker(run);
    ResetDebugLog(logtext::kClickWorkerStarted);
    while (RunGoesOn(run)) dialog->ClickStep();
    return 1;
}

void CpixhoundDlg::ClickStep() {
    // All three are read before the pointer moves: a value typed during this
    // step's waits counts from the next step on.
    const int x = support::DecimalFromText(GetDlgItemText(ids::kClickXEdit));
    const int y = support::DecimalFromText(GetDlgItemText(ids::kClickYEdit));
    const int intervalMs = support::DecimalFromText(GetDlgItemText(ids::kIntervalEdit));
    // Deliberate: a step whose edits were read while the window began to
    // close neither moves nor clicks. Those reads answered empty, not with
    // what the user typed, and the step would click (x, 0) or (0, 0) of the
    // bound window just as the dialog went. Closing never ends, so one look
    // after the last read covers all three.
    if (WindowClosing()) return;
    g_engine.MovePointerTo(x, y);
    DelayMs(100);
    // Deliberate: the click carries its own point, so a scan running beside
    // this run, which moves the pointer meanwhile, cannot take it; and while
    // a window is bound only that window is clicked: a point outside its
    // client area, or covered there by another window, is not clicked, and
    // the logs say so once until a click lands.
    const EngineDriver::Answer<pxengine::Done> clicked = g_engine.ClickLeftAt({x, y});
    if (clicked && clicked->Ok()) {
        m_refusedClicks.Forget("");
    } else if (clicked) {
        TellUnclicked("", UnclickedPointLine(*clicked->Failure()));
    }
    // Deliberate (a mend): the interval's wait is given up when the window
    // begins to close or the run is stopped. Closing waits for every worker,
    // and an interval of hours (any number typed, up to 2147483647 ms) would
    // hold the closing window that long; after Stop the worker spun out the
    // rest of the interval for nothing, as no click follows either way.
    DelayMsUnless(intervalMs, [this] { return WindowClosing() || !ThisRunGoesOn(); });
}
