/*
 * Lets a test drive a dialog from another thread: messages go through one static table to the
 * handlers, which report back through atomic members. Ending the dialog first drains and joins the
 * worker threads.
 */
#include "tests/win32/TestMainDialog.h"

#include <array>

#include "app/AboutDialogTemplate.h"
#include "app/ControlIds.h"
#include "app/MainDialogTemplate.h"
#include "app/Resources.h"
#include "app/StringTable.h"
#include "ui/MessageMap.h"

namespace {

using Dlg = TestMainDialog;

const std::array<ui::MessageEntry<Dlg>, 4> kMessageMap = {
    ui::OnWmSysCommand(&Dlg::OnSysCommand),
    ui::OnBnClicked(ids::kBindButton, &Dlg::OnBnClickedBind),
    ui::OnBnClicked(ids::kStartButton, &Dlg::OnBnClickedStart),
    ui::OnWmCtlColor(&Dlg::OnCtlColor),
};

}  // namespace

TestMainDialog::TestMainDialog() : CDialogEx(MainDialogTemplate()) {}

bool TestMainDialog::DispatchMessage(ui::Message& message) {
    return ui::DispatchThroughTable<Dlg>(*this, kMessageMap, message);
}

bool TestMainDialog::OnInitDialog() {
    Window()->AppendSystemMenuSeparator();
    Window()->AppendSystemMenuItem(IDM_ABOUTBOX, LoadResourceString(IDS_ABOUTBOX));
    SetIcon(ui::LoadIcon(IDR_MAINFRAME), true);
    SetIcon(ui::LoadIcon(IDR_MAINFRAME), false);
    m_statusFont.CreateFont(20, 10, 0, 0, ui::kFwThin, false, false, false, 0, 0, 0, 0,
                            ui::kFfSwiss, "宋体");
    Window()->SetFont(ids::kStatusLine, m_statusFont.Description(), false);
    Window()->SetFont(ids::kStatusLine, m_statusFont.Description(), true);
    LimitDlgItemLines(ids::kLogBox, kLogBoxLines);
    // Set last, so a test that sees it true finds the menu item, icons and font already in place.
    initialised = true;
    return true;
}

void TestMainDialog::OnEndDialog() {
    // A worker may be waiting for this thread: serve it until every one ends.
    while (m_runningWorkers > 0) Window()->ServeEvents();
    // The count drops after a body returns, so no body is left that could need this thread while
    // it blocks here.
    for (std::thread& worker : m_workers) worker.join();
    clickXAtEnd = GetDlgItemText(ids::kClickXEdit);
}

void TestMainDialog::OnSysCommand(unsigned command, std::intptr_t extra) {
    // Windows uses the low four bits of a system command itself, so they are masked off: 0xF063
    // compares as 0xF060.
    if ((command & 0xFFF0) == IDM_ABOUTBOX) {
        ui::CDialogEx about(AboutDialogTemplate());
        aboutResult = about.DoModal();
    } else {
        CDialogEx::OnSysCommand(command, extra);
    }
}

ui::Brush TestMainDialog::OnCtlColor(ui::DeviceContext& dc, int controlId, ui::CtlType kind) {
    // The base call comes first, so the status line's colours replace any it sets.
    const ui::Brush brush = CDialogEx::OnCtlColor(dc, controlId, kind);
    if (controlId == ids::kStatusLine) {
        dc.SetTextColor(ui::Rgb(255, 0, 0));
        dc.SetBkColor(ui::Rgb(0, 255, 0));
    }
    return brush;
}

void TestMainDialog::OnBnClickedBind() {
    ++bindClicks;
}

void TestMainDialog::OnBnClickedStart() {
    busy = true;
    // Serves no messages while it spins, so another thread must set the flag. Nothing resets it
    // here: a later click passes straight through while it stays true.
    while (!releaseBusy) {
    }
    busy = false;
    // Set endAfterBusy before releaseBusy, or this test may run too early to see it.
    if (endAfterBusy) EndDialog(ui::kIdCancel);
}

void TestMainDialog::StartWorker(std::function<void()> body) {
    // Counted before the thread starts; otherwise OnEndDialog could read zero and join a body that
    // still needs this thread.
    ++m_runningWorkers;
    m_workers.emplace_back([this, body = std::move(body)] {
        body();
        --m_runningWorkers;
    });
}
