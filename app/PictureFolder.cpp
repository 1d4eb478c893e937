#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "engine/EngineDriver.h"
#include "engine/PictureFolderPath.h"

std::string CpixhoundDlg::PictureFolderForTask() {
    if (IsDlgButtonChecked(ids::kTask1Check)) return std::string(kTask1Folder);
    if (IsDlgButtonChecked(ids::kTask2Check)) return std::string(kTask2Folder);
    if (IsDlgButtonChecked(ids::kTask3Check)) return std::string(kTask3Folder);
    return {};
}

void CpixhoundDlg::ApplyPictureFolder() {
    // Problems told of the old folder's pictures say nothing of the new one's.
    m_pictureProblems.ForgetAll();
    g_engine.SetPictureFolder(
        PictureFolderPath(m_desktop.ExecutablePath(), PictureFolderForTask()));
}

void CpixhoundDlg::OnBnClickedTask1() {
    OnTaskClicked(ids::kTask1Check);
}
void CpixhoundDlg::OnBnClickedTask2() {
    OnTaskClicked(ids::kTask2Check);
}
void CpixhoundDlg::OnBnClickedTask3() {
    OnTaskClicked(ids::kTask3Check);
}

// Deliberate: the task boxes act as one choice. The folder is applied after
// the other boxes are cleared, so the engine always searches the folder of
// the box the user sees ticked, not the one ticked before the click.
void CpixhoundDlg::OnTaskClicked(int taskCheck) {
    for (const int box : {ids::kTask1Check, ids::kTask2Check, ids::kTask3Check}) {
        if (box != taskCheck) GetDlgItem(box).SetCheck(0);
    }
    ApplyPictureFolder();
}
