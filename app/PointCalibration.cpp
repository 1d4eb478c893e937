#include <string>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "support/DelayMs.h"
#include "support/LogTexts.h"

// Measures the pointer from the outer top-left corner of the window under it,
// frame included, and makes that the click point. No engine is involved, so
// it works bound or not, connected or not.
// Deliberate: the click run clicks from the bound window's client corner, so
// on a framed window the point clicked lies lower and to the right of the
// point calibrated, by the frame; users correct X and Y by hand, and stored
// points rely on this measure.
void CpixhoundDlg::OnBnClickedCalibrate() {
    SetDlgItemText(ids::kStatusLine, "当前任务：坐标标定");
    DelayMs(3000);  // time for the user to put the pointer on the point
    const platform::ScreenPoint point = m_desktop.CursorPos().value_or(platform::ScreenPoint{});
    const platform::WindowId window = m_desktop.WindowFromPoint(point);
    platform::ScreenRect rect;
    if (window != 0) rect = m_desktop.WindowRect(window).value_or(platform::ScreenRect{});
    const int x = point.x - rect.left;
    const int y = point.y - rect.top;
    SetDlgItemText(ids::kClickXEdit, std::to_string(x));
    SetDlgItemText(ids::kClickYEdit, std::to_string(y));
    AppendRunLog(logtext::kCalibratedY + std::to_string(y));
    AppendRunLog(logtext::kCalibratedX + std::to_string(x));
}
