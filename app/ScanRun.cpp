#include <array>
#include <optional>
#include <string>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "app/RunWorkers.h"
#include "app/SlotTable.h"
#include "engine/EngineDriver.h"
#include "pxengine/ScanRule.h"
#include "runs/ClickLogLines.h"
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
    SlotSimilarities similarities = dialog->CheckTickedPictures();
    dialog->CheckBinding();
    while (RunGoesOn(run)) dialog->ScanPass(similarities);
    return 1;
}

SlotSimilarities CpixhoundDlg::CheckTickedPictures() {
    SlotSimilarities similarities;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        if (!IsDlgButtonChecked(kSlots[i].imageCheck)) continue;
        const std::optional<std::array<int, 4>> area = SlotArea(kSlots[i]);
        if (!area) break;
        similarities[i] = CheckSlotPicture(kSlots[i], *area);
    }
    return similarities;
}

// A missing, unreadable or plain picture would otherwise look exactly like
// one that is not on screen, and a picture that several places match like
// one that works until the place meant changes its look and another is
// clicked. With no engine there is nothing to ask, and nothing is said.
double CpixhoundDlg::CheckSlotPicture(const Slot& slot, const std::array<int, 4>& area) {
    const EngineDriver::Answer<pxengine::PictureCheck> answer =
        g_engine.CheckPicture(area[0], area[1], area[2], area[3], slot.pictureFile);
    if (!answer || !*answer) return pxengine::kScanSimilarity;
    const pxengine::PictureCheck& check = answer->Value();
    const std::optional<std::string> problem = PictureProblemLine(slot.pictureFile, check.picture);
    if (problem) {
        m_pictureProblems.Note(slot.pictureFile, *problem);
    } else {
        m_pictureProblems.Forget(slot.pictureFile);
    }
    for (const std::optional<std::string>& line :
         {problem, NoteProblemLine(slot.pictureFile, check.note),
          LookAlikesLine(slot.pictureFile, check.places)}) {
        if (!line) continue;
        AppendRunLog(*line);
        AppendDebugLog(*line);
    }
    return check.note.similarity;
}

std::optional<std::array<int, 4>> CpixhoundDlg::SlotArea(const Slot& slot) {
    std::array<int, 4> rect{};
    if (IsDlgButtonChecked(slot.regionSwitch)) {
        for (std::size_t i = 0; i < rect.size(); ++i) {
            rect[i] = support::DecimalFromText(GetDlgItemText(slot.regionEdits[i]));
        }
    } else {
        const ClientArea area = RecordedClientArea();
        rect = {area.left, area.top, area.width, area.height};
    }
    // Deliberate: a slot whose settings were read while the window began to
    // close is neither checked, searched nor clicked, and the pass ends.
    // Those reads answered unticked and empty, not with what the user set:
    // the switch read as off would search the whole window and click a hit
    // outside the user's rectangle.
    if (WindowClosing()) return std::nullopt;
    return rect;
}

void CpixhoundDlg::ScanPass(SlotSimilarities& similarities) {
    if (!ThisRunGoesOn()) return;
    do {
        // Every control is read at the moment of the visit, so a change made
        // during the pass counts for the slots not yet visited.
        for (std::size_t i = 0; i < kSlots.size(); ++i) {
            const Slot& slot = kSlots[i];
            if (!IsDlgButtonChecked(slot.imageCheck)) continue;
            const std::optional<std::array<int, 4>> rect = SlotArea(slot);
            if (!rect) return;
            // Deliberate: a slot is checked, and its note read, once a run:
            // a note edited during the run counts from the next Start. The
            // lines of the check are news at a run's start, not at every
            // pass.
            if (!similarities[i]) similarities[i] = CheckSlotPicture(slot, *rect);
            ScanSlot((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3], slot.pictureFile,
                     *similarities[i]);
        }
    } while (ThisRunGoesOn());
}

namespace {

// What a slot waits after its search, hit or miss; a hit's dwell counts in it.
constexpr int kSlotWaitMs = 100;
// How long the pointer stays on a hit after the click: long enough for a
// program that reads the pointer on its next frame to take the click there.
constexpr int kClickDwellMs = 45;

}  // namespace

void CpixhoundDlg::ScanSlot(int x1, int y1, int x2, int y2, std::string pictureFile,
                            double similarity) {
    const EngineDriver::Answer<pxengine::PictureHit> search =
        g_engine.FindPicture(x1, y1, x2, y2, pictureFile, pxengine::kScanDeltaText, similarity);
    const bool found = search && search->Ok();
    const std::optional<pxengine::EngineFailure> failure =
        search ? search->Failure() : std::nullopt;
    TellPictureProblem(pictureFile, found, failure);
    if (search) TellBoundWindowGone(failure);
    if (IsDlgButtonChecked(ids::kDebugCheck) && found) {
        AppendDebugLog(logtext::kPictureFound + pictureFile);
    }
    int waitedMs = 0;
    if (found) {
        const pxengine::PictureHit& hit = search->Value();
        if (IsDlgButtonChecked(ids::kDebugCheck)) {
            const std::string hitLine = HitLine(pictureFile, hit.x, hit.y);
            AppendRunLog(hitLine);
            AppendDebugLog(hitLine);
            AppendDebugLog(ScoreLine(hit.score, hit.similarity));
        }
        waitedMs = ClickHit(pictureFile, hit);
    }
    DelayMs(kSlotWaitMs - waitedMs);
}

// Deliberate: the click lands on a pixel of the found picture (the click
// square is cut to a picture smaller than it), and after a short dwell the
// pointer goes back to where it was before the scan moved it. Left on the
// control, the pointer would change its look (hover) so that the next
// search misses it and clicks a look-alike; and between clicks the pointer
// is the user's, so 停止 can be reached. Where another window covers the
// bound one at the hit there is no click (the engine refuses it), and the
// logs say so once until that picture is clicked again.
int CpixhoundDlg::ClickHit(const std::string& pictureFile, const pxengine::PictureHit& hit) {
    const EngineDriver::Answer<pxengine::PointerPlace> before = g_engine.Pointer();
    const EngineDriver::Answer<pxengine::EnginePoint> moved =
        g_engine.MovePointerIntoBox(pxengine::ClickBoxOf(hit));
    if (!moved) return 0;
    if (!moved->Ok()) {
        TellUnclicked(pictureFile, UnclickedHitLine(pictureFile, *moved->Failure()));
        return 0;
    }
    const EngineDriver::Answer<pxengine::Done> clicked = g_engine.ClickLeftAt(moved->Value());
    if (clicked && clicked->Ok()) {
        m_refusedClicks.Forget(pictureFile);
    } else if (clicked) {
        TellUnclicked(pictureFile, UnclickedHitLine(pictureFile, *clicked->Failure()));
    }
    DelayMs(kClickDwellMs);
    if (before && before->Ok()) g_engine.MovePointerOnScreen(before->Value().onScreen);
    return kClickDwellMs;
}

void CpixhoundDlg::TellUnclicked(const std::string& key, const std::optional<std::string>& line) {
    if (!line || !m_refusedClicks.Note(key, *line)) return;
    AppendRunLog(*line);
    AppendDebugLog(*line);
}

void CpixhoundDlg::TellBoundWindowGone(const std::optional<pxengine::EngineFailure>& failure) {
    if (failure != pxengine::EngineFailure::WindowGone) {
        m_boundWindowGoneTold = false;
        return;
    }
    if (m_boundWindowGoneTold.exchange(true)) return;
    AppendRunLog(logtext::kBoundWindowGone);
    AppendDebugLog(logtext::kBoundWindowGone);
}

// Deliberate: a run with nowhere to search, or whose window has closed,
// would look like a run that finds nothing; each is said once.
void CpixhoundDlg::CheckBinding() {
    if (m_engineBound) return;
    for (const Slot& slot : kSlots) {
        if (IsDlgButtonChecked(slot.imageCheck) && !IsDlgButtonChecked(slot.regionSwitch)) {
            AppendRunLog(logtext::kNoWindowBound);
            AppendDebugLog(logtext::kNoWindowBound);
            return;
        }
    }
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
