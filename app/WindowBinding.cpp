#include <string>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "engine/EngineDriver.h"
#include "runs/ClickLogLines.h"
#include "support/DelayMs.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"

void CpixhoundDlg::OnBnClickedBind() {
    SetDlgItemText(ids::kStatusLine, statustext::kBinding);
    BindTargetWindow();
}

// Deliberate: a bind after an unbind connects the engine again, so that the
// scan works with the window just bound; a bind never reported a window it
// could not search. The run log then names the window bound, or says that
// none was found.
void CpixhoundDlg::BindTargetWindow() {
    if (!g_engine.IsConnected()) g_engine.CreateDispatch(m_createEngine());
    ApplyPictureFolder();
    DelayMs(1900);  // time for the user to bring the pointer over the target
    // With no engine there is no window to report: 0 stands for none.
    m_boundWindow = g_engine.WindowAtPointer();
    m_engineBound = g_engine.AttachWindow(m_boundWindow, "normal", "windows", "windows", 0) == 1;
    m_boundWindowGoneTold = false;
    DelayMs(1500);
    AppendRunLog(logtext::kBindDone);
    AppendDebugLog(logtext::kBindDone);
    AppendDebugLog(logtext::kWindowHandle + std::to_string(m_boundWindow));
    CaptureClientArea();
    const ClientArea area = RecordedClientArea();
    const auto window = static_cast<platform::WindowId>(m_boundWindow);
    AppendRunLog(BoundWindowLine(window,
                                 window == 0 ? std::string() : m_desktop.WindowTitle(window),
                                 area.width, area.height));
}

void CpixhoundDlg::CaptureClientArea() {
    SetClientArea(ClientArea{});
    DelayMs(500);
    // Deliberate: the area is the bound window's (the engine names windows by
    // the desktop's own ids), not that of the window under the pointer, which
    // is mostly a child control such as a label and would confine every scan
    // to it. Only when the engine reported no window is the window under the
    // pointer measured.
    platform::WindowId window = static_cast<platform::WindowId>(m_boundWindow);
    if (window == 0) {
        const platform::ScreenPoint point = m_desktop.CursorPos().value_or(platform::ScreenPoint{});
        window = m_desktop.WindowFromPoint(point);
    }
    AppendDebugLog(logtext::kWindowHandle + std::to_string(static_cast<std::int32_t>(window)));
    platform::ScreenRect rect;
    if (window != 0) rect = m_desktop.ClientRect(window).value_or(platform::ScreenRect{});
    SetClientArea(ClientArea{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top});
    AppendDebugLog(logtext::kClientLeft + std::to_string(rect.left));
    AppendDebugLog(logtext::kClientTop + std::to_string(rect.top));
    AppendDebugLog(logtext::kClientRight + std::to_string(rect.right));
    AppendDebugLog(logtext::kClientBottom + std::to_string(rect.bottom));
}

// Deliberate: releasing empties the driver until the next bind connects it
// again; a second unbind reaches no engine and only sets the status line:
// releasing what was already released would crash.
void CpixhoundDlg::OnBnClickedUnbind() {
    g_engine.ReleaseWindow();
    g_engine.ReleaseDispatch();
    m_engineBound = false;
    SetDlgItemText(ids::kStatusLine, statustext::kUnbound);
}

// Deliberate: the four numbers are read and written as one, under a lock: a
// scan worker reading while a bind writes gets one bind's area, never a mix.
ClientArea CpixhoundDlg::RecordedClientArea() const {
    std::lock_guard lock(m_clientAreaMutex);
    return ClientArea{m_clientLeft, m_clientTop, m_clientWidth, m_clientHeight};
}

void CpixhoundDlg::SetClientArea(const ClientArea& area) {
    std::lock_guard lock(m_clientAreaMutex);
    m_clientLeft = area.left;
    m_clientTop = area.top;
    m_clientWidth = area.width;
    m_clientHeight = area.height;
}
