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

void CpixhoundDlg::OnBnClickedSwitch1() {
    OnRegionSwitch(0);
}
void CpixhoundDlg::OnBnClickedSwitch2() {
    OnRegionSwitch(1);
}
void CpixhoundDlg::OnBnClickedSwitch3() {
    OnRegionSwitch(2);
}
void CpixhoundDlg::OnBnClickedSwitch4() {
    OnRegionSwitch(3);
}
void CpixhoundDlg::OnBnClickedSwitch5() {
    OnRegionSwitch(4);
}
void CpixhoundDlg::OnBnClickedSwitch6() {
    OnRegionSwitch(5);
}
void CpixhoundDlg::OnBnClickedSwitch7() {
    OnRegionSwitch(6);
}
void CpixhoundDlg::OnBnClickedSwitch8() {
    OnRegionSwitch(7);
}
void CpixhoundDlg::OnBnClickedSwitch9() {
    OnRegionSwitch(8);
}
void CpixhoundDlg::OnBnClickedSwitch10() {
    OnRegionSwitch(9);
}

// The click has already toggled the switch: its state now says whether the
// slot searches its own rectangle, whose edits are usable exactly then.
void CpixhoundDlg::OnRegionSwitch(int slotIndex) {
    const Slot& slot = kSlots[static_cast<std::size_t>(slotIndex)];
    const bool ticked = IsDlgButtonChecked(slot.regionSwitch) != 0;
    for (const int edit : slot.regionEdits) GetDlgItem(edit).EnableWindow(ticked);
}
