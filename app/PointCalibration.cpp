#include <string>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "engine/EngineDriver.h"
#include "support/DelayMs.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"

// Deliberate: calibration writes the point the click run clicks: while a
// window is bound, the pointer's place in that window's client area; with
// none bound, its place on the screen. The engine, which clicks, says which.
// Without an engine nothing is clicked, and the screen place is written.
void CpixhoundDlg::OnBnClickedCalibrate() {
    SetDlgItemText(ids::kStatusLine, statustext::kCalibrating);
    DelayMs(3000);  // time for the user to put the pointer on the point
    const EngineDriver::Answer<pxengine::PointerPlace> pointer = g_engine.Pointer();
    int x = 0;
    int y = 0;
    if (pointer && pointer->Ok()) {
        x = pointer->Value().inEngine.x;
        y = pointer->Value().inEngine.y;
    } else {
        const platform::ScreenPoint point = m_desktop.CursorPos().value_or(platform::ScreenPoint{});
        x = point.x;
        y = point.y;
    }
    SetDlgItemText(ids::kClickXEdit, std::to_string(x));
    SetDlgItemText(ids::kClickYEdit, std::to_string(y));
    AppendRunLog(logtext::kCalibratedY + std::to_string(y));
    AppendRunLog(logtext::kCalibratedX + std::to_string(x));
}
