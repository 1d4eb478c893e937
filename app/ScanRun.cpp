#include <array>
#include <optional>
#include <string>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "app/RunWorkers.h"
#include "app/SlotTable.h"
#include "engine/EngineDriver.h"
#include "runs/RunFlag.h"
#include "runs/ScanLogLines.h"
#include "support/DebugLog.h"
#include "support/DecimalText.h"
#include "support/DelayMs.h"
#include "support/LogTexts.h"

int ScanWorker(CpixhoundDlg* dialog, RunGeneration run) {
    const WorkerOfRun worker(run);
    ResetDebugLog(logtext::kScanWorkerStarted);
    // Deliberate: the pictures are checked here, just after the reset, and
    // not in the Start handler: the reset empties the debug log, so problem
    // lines written before it would be lost from that file. Each worker
    // checks when it starts, also the second of two Starts, and the run goes
    // on whatever it finds.
    dialog->CheckTickedPictures();
    while (RunGoesOn(run)) dialog->ScanPass();
    return 1;
}

// A missing, unreadable or plain picture would otherwise look exactly like
// one that is not on screen. With no engine there is nothing to ask, and
// nothing is said.
void CpixhoundDlg::CheckTickedPictures() {
    for (const Slot& slot : kSlots) {
        if (!IsDlgButtonChecked(slot.imageCheck)) continue;
        const auto inspection = g_engine.InspectPicture(slot.pictureFile);
        if (!inspection) continue;
        if (const std::optional<std::string> line =
                PictureProblemLine(slot.pictureFile, *inspection)) {
            AppendRunLog(*line);
            AppendDebugLog(*line);
            m_pictureProblems.Note(slot.pictureFile, *line);
        } else {
            m_pictureProblems.Forget(slot.pictureFile);
        }
    }
}

void CpixhoundDlg::ScanPass() {
    if (!ThisRunGoesOn()) return;
    do {
        // Every control is read at the moment of the visit, so a change made
        // during the pass counts for the slots not yet visited.
        for (const Slot& slot : kSlots) {
            if (!IsDlgButtonChecked(slot.imageCheck)) continue;
            std::array<int, 4> rect{};
            if (IsDlgButtonChecked(slot.regionSwitch)) {
                for (std::size_t i = 0; i < rect.size(); ++i) {
                    rect[i] = support::DecimalFromText(GetDlgItemText(slot.regionEdits[i]));
                }
            } else {
                const ClientArea area = RecordedClientArea();
                rect = {area.left, area.top, area.width, area.height};
            }
            // Deliberate: a slot whose settings were read while the window
            // began to close is neither searched nor clicked, and the pass
            // ends. Those reads answered unticked and empty, not with what
            // the user set: the switch read as off would search the whole
            // window and click a hit outside the user's rectangle.
            if (WindowClosing()) return;
            ScanSlot(rect[0], rect[1], rect[2], rect[3], slot.pictureFile);
        }
    } while (ThisRunGoesOn());
}

void CpixhoundDlg::ScanSlot(int x1, int y1, int x2, int y2, std::string pictureFile) {
    int hitX = 0;
    int hitY = 0;
    EngineDriver::SearchDetail detail;
    const int result =
        g_engine.FindImageInRect(x1, y1, x2, y2, pictureFile, "000000", 0.7, 0, hitX, hitY, detail);
    TellPictureProblem(pictureFile, result != -1, detail.failure);
    if (IsDlgButtonChecked(ids::kDebugCheck) && result != -1) {
        AppendDebugLog(logtext::kPictureFound + pictureFile);
    }
    if (result != -1) {
        if (IsDlgButtonChecked(ids::kDebugCheck)) {
            const std::string hitLine = HitLine(pictureFile, hitX, hitY);
            AppendRunLog(hitLine);
            AppendDebugLog(hitLine);
            AppendDebugLog(ScoreLine(detail.score));
        }
        g_engine.MovePointerIntoBox(hitX, hitY, 25, 25);
        g_engine.ClickLeft();
    }
    DelayMs(100);
}

// Deliberate: a picture that goes missing or cannot be read during a run
// (deleted, truncated, half written, its folder gone) is a miss, and its
// problem is told in both logs once, not at every search: again only after
// the picture could be used, or for another problem, or after another
// folder was applied. A picture replaced during a run is simply searched as
// it now is.
void CpixhoundDlg::TellPictureProblem(const std::string& pictureFile, bool found,
                                      const std::optional<pxengine::EngineFailure>& failure) {
    if (!found && !failure) return;  // no engine answered
    const std::optional<std::string> line =
        found ? std::nullopt
              : PictureProblemLine(pictureFile,
                                   pxengine::EngineResult<pxengine::DominantColour>(*failure));
    if (!line) {
        m_pictureProblems.Forget(pictureFile);
        return;
    }
    if (m_pictureProblems.Note(pictureFile, *line)) {
        AppendRunLog(*line);
        AppendDebugLog(*line);
    }
}
