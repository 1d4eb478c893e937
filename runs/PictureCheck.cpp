#include "app/CpixhoundDlg.h"
#include "app/SlotTable.h"
#include "engine/EngineDriver.h"
#include "runs/ScanLogLines.h"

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
        }
    }
}
