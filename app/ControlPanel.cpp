#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "app/SlotTable.h"

void CpixhoundDlg::InitControlState() {
    for (const Slot& slot : kSlots) {
        GetDlgItem(slot.regionSwitch).SetCheck(0);
        for (const int edit : slot.regionEdits) GetDlgItem(edit).EnableWindow(false);
    }
    GetDlgItem(ids::kDebugCheck).SetCheck(0);
    GetDlgItem(ids::kTask1Check).SetCheck(1);
    GetDlgItem(ids::kTask2Check).SetCheck(0);
    GetDlgItem(ids::kTask3Check).SetCheck(0);
    ApplyPictureFolder();
}

void CpixhoundDlg::OnBnClickedRegionSwitch(int controlId) {
    for (int slotIndex = 0; slotIndex < kSlotCount; ++slotIndex) {
        if (kSlots[static_cast<std::size_t>(slotIndex)].regionSwitch == controlId) {
            OnRegionSwitch(slotIndex);
        }
    }
}

// The click has already toggled the switch: its state now says whether the
// slot searches its own rectangle, whose edits are usable exactly then.
void CpixhoundDlg::OnRegionSwitch(int slotIndex) {
    const Slot& slot = kSlots[static_cast<std::size_t>(slotIndex)];
    const bool ticked = IsDlgButtonChecked(slot.regionSwitch) != 0;
    for (const int edit : slot.regionEdits) GetDlgItem(edit).EnableWindow(ticked);
}
