#include "app/CpixhoundDlg.h"

#include <array>

#include "app/CAboutDlg.h"
#include "app/ControlIds.h"
#include "app/MainDialogTemplate.h"
#include "app/Resources.h"
#include "app/SlotTable.h"
#include "app/StringTable.h"
#include "engine/EngineDriver.h"
#include "support/LogTexts.h"

namespace {

using Dlg = CpixhoundDlg;

const std::array<ui::MessageEntry<Dlg>, 15> kMessageMap = {
    ui::OnWmSysCommand(&Dlg::OnSysCommand),
    ui::OnWmPaint(&Dlg::OnPaint),
    ui::OnWmQueryDragIcon(&Dlg::OnQueryDragIcon),
    ui::OnBnClicked(ids::kBindButton, &Dlg::OnBnClickedBind),
    ui::OnBnClicked(ids::kStartButton, &Dlg::OnBnClickedStart),
    ui::OnBnClicked(ids::kStopButton, &Dlg::OnBnClickedStop),
    ui::OnBnClicked(ids::kDebugCheck, &Dlg::OnBnClickedDebug),
    ui::OnBnClicked(ids::kUnbindButton, &Dlg::OnBnClickedUnbind),
    ui::OnBnClicked(ids::kCalibrateButton, &Dlg::OnBnClickedCalibrate),
    ui::OnBnClicked(ids::kAutoClickButton, &Dlg::OnBnClickedAutoClick),
    ui::OnBnClicked(ids::kTask1Check, &Dlg::OnBnClickedTask1),
    ui::OnBnClicked(ids::kTask2Check, &Dlg::OnBnClickedTask2),
    ui::OnBnClicked(ids::kTask3Check, &Dlg::OnBnClickedTask3),
    // Last of the clicks: a control of its own row wins over the range,
    // should a number between the switches ever be given to another control.
    ui::OnBnClickedRange(ids::kRegionSwitches.front(), ids::kRegionSwitches.back(),
                         &Dlg::OnBnClickedRegionSwitch),
    ui::OnWmCtlColor(&Dlg::OnCtlColor),
};

// The icon's size while the window is minimised.
constexpr int kIconWidth = 32;
constexpr int kIconHeight = 32;

}  // namespace

CpixhoundDlg::CpixhoundDlg(platform::Desktop& desktop, EngineFactory createEngine,
                           platform::SettingsStore* settings, platform::GlobalKey* stopKey)
    : CDialogEx(MainDialogTemplate()),
      m_appIcon(ui::LoadIcon(IDR_MAINFRAME)),
      m_desktop(desktop),
      m_settings(settings),
      m_stopKey(stopKey),
      m_createEngine(std::move(createEngine)) {}

CpixhoundDlg::~CpixhoundDlg() = default;

bool CpixhoundDlg::DispatchMessage(ui::Message& message) {
    return ui::DispatchThroughTable<Dlg>(*this, kMessageMap, message);
}

bool CpixhoundDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    const std::string aboutMenu = LoadResourceString(IDS_ABOUTBOX);
    if (!aboutMenu.empty()) {
        Window()->AppendSystemMenuSeparator();
        Window()->AppendSystemMenuItem(IDM_ABOUTBOX, aboutMenu);
    }

    SetIcon(m_appIcon, true);
    SetIcon(m_appIcon, false);

    m_statusFont.CreateFont(20, 10, 0, 0, ui::kFwThin, false, false, false, 0, 0, 0, 0,
                            ui::kFfSwiss, "宋体");
    Window()->SetFont(ids::kStatusLine, m_statusFont.Description(), false);
    Window()->SetFont(ids::kStatusLine, m_statusFont.Description(), true);

    // Connecting means creating the engine on the display; a failure leaves
    // the driver empty and the dialog opens all the same.
    g_engine.CreateDispatch(m_createEngine());

    // Deliberate: the log box drops its oldest lines beyond kLogBoxLines. A
    // run left overnight with 调试开关 ticked adds a line a second, and a box
    // that kept them all would grow without bound; the files keep them.
    LimitDlgItemLines(ids::kLogBox, kLogBoxLines);

    InitControlState();
    RestoreSavedState();
    TakeStopKey();
    if (m_desktop.OnlyX11ProgramsReachable()) AppendRunLog(logtext::kOnlyX11Programs);
    return true;
}

void CpixhoundDlg::OnSysCommand(unsigned command, std::intptr_t extra) {
    if ((command & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialogEx::OnSysCommand(command, extra);
    }
}

void CpixhoundDlg::OnPaint() {
    if (Window()->IsIconic()) {
        const int x = (Window()->ClientWidth() - kIconWidth + 1) / 2;
        const int y = (Window()->ClientHeight() - kIconHeight + 1) / 2;
        Window()->DrawIcon(x, y, m_appIcon);
    } else {
        CDialogEx::OnPaint();
    }
}

ui::IconHandle CpixhoundDlg::OnQueryDragIcon() {
    return m_appIcon;
}

ui::Brush CpixhoundDlg::OnCtlColor(ui::DeviceContext& dc, int controlId, ui::CtlType kind) {
    const ui::Brush brush = CDialogEx::OnCtlColor(dc, controlId, kind);
    if (controlId == ids::kStatusLine) {
        dc.SetTextColor(ui::Rgb(255, 0, 0));
        dc.SetBkColor(ui::Rgb(0, 255, 0));
    }
    return brush;
}

// The debug checkbox is only read, by the scan.
void CpixhoundDlg::OnBnClickedDebug() {}
