/*
 * Connects a dialog's logic to whatever window shows it. DoModal hands the dialog to the installed
 * runner, so InstallModalRunner has to come first. Messages come in through OnMessage, which
 * offers them to the dialog's own table before applying the defaults here, while control access
 * goes out through the window pointer, tested for null on each call.
 */
#include "ui/CDialogEx.h"

namespace ui {
namespace {

ModalRunner* g_modalRunner = nullptr;

}  // namespace

void InstallModalRunner(ModalRunner* runner) {
    // Only the pointer is kept, so the runner must stay alive while dialogs may run. Null
    // uninstalls it, and DoModal then returns -1.
    g_modalRunner = runner;
}

void DlgItem::SetCheck(int state) {
    if (m_window) m_window->SetCheck(m_id, state);
}

void DlgItem::EnableWindow(bool enable) {
    if (m_window) m_window->EnableWindow(m_id, enable);
}

CDialogEx::CDialogEx(const DialogTemplate& dialogTemplate) : m_template(dialogTemplate) {}

int CDialogEx::DoModal() {
    return g_modalRunner ? g_modalRunner->RunModal(*this) : -1;
}

void CDialogEx::OnMessage(Message& message) {
    // A message the table takes gets no default handling, so a dialog with its own OK handler must
    // call EndDialog itself.
    if (DispatchMessage(message)) return;
    switch (message.kind) {
        case MessageKind::Command:
            // The dialog ends on OK and Cancel unless its table says otherwise.
            if (message.controlId == kIdOk) EndDialog(kIdOk);
            if (message.controlId == kIdCancel) EndDialog(kIdCancel);
            break;
        case MessageKind::SysCommand:
            OnSysCommand(message.command, message.extra);
            break;
        case MessageKind::CtlColor:
            // A CtlColor message must carry a device context, as the pointer is dereferenced
            // untested.
            message.brush = OnCtlColor(*message.dc, message.controlId, message.ctlType);
            break;
        case MessageKind::Paint:
        case MessageKind::QueryDragIcon:
            break;
    }
}

unsigned CDialogEx::IsDlgButtonChecked(int id) {
    return m_window ? m_window->IsDlgButtonChecked(id) : 0;
}

std::string CDialogEx::GetDlgItemText(int id) {
    return m_window ? m_window->GetDlgItemText(id) : std::string();
}

bool CDialogEx::WindowClosing() {
    // The null test comes first, so a dialog that has no window counts as closing.
    return m_window == nullptr || m_window->IsClosing();
}

void CDialogEx::SetDlgItemText(int id, const std::string& text) {
    if (m_window) m_window->SetDlgItemText(id, text);
}

void CDialogEx::PrependDlgItemText(int id, const std::string& text) {
    if (m_window) m_window->PrependDlgItemText(id, text);
}

void CDialogEx::LimitDlgItemLines(int id, int maxLines) {
    if (m_window) m_window->LimitDlgItemLines(id, maxLines);
}

void CDialogEx::EndDialog(int result) {
    if (m_window) m_window->EndDialog(result);
}

void CDialogEx::OnSysCommand(unsigned command, std::intptr_t /*extra*/) {
    if (m_window) m_window->DefaultSysCommand(command);
}

Brush CDialogEx::OnCtlColor(DeviceContext& /*dc*/, int /*controlId*/, CtlType /*kind*/) {
    return Brush{};
}

void CDialogEx::SetIcon(IconHandle icon, bool big) {
    if (m_window) m_window->SetIcon(icon, big);
}

}  // namespace ui
