/*
 * Stands in for the dialog's window with a table of controls, built from the template and guarded
 * by a mutex. Tests click, type and inspect; the dialog reads and writes through the window
 * interface. Work posted for the UI thread waits in a queue until ServeEvents runs it. Once
 * m_closing is set, ticks read as off, texts as empty, and queued work is dropped.
 */
#include "tests/fakes/FakeDialogWindow.h"

#include <chrono>
#include <thread>

FakeDialogWindow::FakeDialogWindow(const ui::DialogTemplate& dialogTemplate) {
    // Each control starts with its caption, as a real window's does.
    for (const ui::ControlRow& row : dialogTemplate.controls) {
        // Controls with this id get no entry, so they cannot be addressed later.
        if (row.id == ui::kStaticId) continue;
        Control& control = m_controls[row.id];
        control.kind = row.kind;
        // An icon's caption is not kept as text, so its text stays empty.
        if (row.kind != ui::ControlKind::Icon) control.text = row.caption;
    }
}

void FakeDialogWindow::Click(ui::CDialogEx& dialog, int id) {
    {
        // The box flips before the message goes out, so the handler reads the new state. The lock
        // ends with this block because handlers call back into methods that take it.
        std::lock_guard lock(m_mutex);
        Control& control = m_controls.at(id);
        if (control.kind == ui::ControlKind::AutoCheckBox) control.checked = !control.checked;
    }
    ui::Message message;
    message.kind = ui::MessageKind::Command;
    message.controlId = id;
    message.notification = ui::kBnClicked;
    dialog.OnMessage(message);
}

void FakeDialogWindow::Type(int id, const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_controls.at(id).text = text;
}

FakeDialogWindow::Control FakeDialogWindow::State(int id) {
    std::lock_guard lock(m_mutex);
    // A copy, so the caller can look at it while other threads go on changing the control.
    return m_controls.at(id);
}

std::vector<std::pair<unsigned, std::string>> FakeDialogWindow::SystemMenu() {
    std::lock_guard lock(m_mutex);
    return m_systemMenu;
}

int FakeDialogWindow::EndResult() {
    std::lock_guard lock(m_mutex);
    return m_endResult;
}

void FakeDialogWindow::SetReadHook(std::function<void(int)> hook) {
    std::lock_guard lock(m_mutex);
    m_readHook = std::move(hook);
}

unsigned FakeDialogWindow::IsDlgButtonChecked(int id) {
    std::lock_guard lock(m_mutex);
    // Called with the mutex held, so other threads' calls wait until the hook returns. m_closing
    // is looked at afterwards, so a close that begins during the hook already counts.
    if (m_readHook) m_readHook(id);
    return !m_closing && m_controls.at(id).checked ? 1u : 0u;
}

void FakeDialogWindow::SetCheck(int id, int state) {
    std::lock_guard lock(m_mutex);
    m_controls.at(id).checked = state != 0;
}

void FakeDialogWindow::EnableWindow(int id, bool enable) {
    std::lock_guard lock(m_mutex);
    m_controls.at(id).enabled = enable;
}

bool FakeDialogWindow::IsWindowEnabled(int id) {
    std::lock_guard lock(m_mutex);
    return m_controls.at(id).enabled;
}

std::string FakeDialogWindow::GetDlgItemText(int id) {
    std::lock_guard lock(m_mutex);
    if (m_readHook) m_readHook(id);
    return m_closing ? std::string() : m_controls.at(id).text;
}

void FakeDialogWindow::LimitText(int id, std::size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_controls.at(id).textLimit = bytes;
}

void FakeDialogWindow::SetDlgItemText(int id, const std::string& text) {
    std::lock_guard lock(m_mutex);
    Control& control = m_controls.at(id);
    // A limit of 0 means none; with a limit of 3, \"abcde\" is stored as \"abc\".
    control.text = control.textLimit == 0 ? text : text.substr(0, control.textLimit);
}

void FakeDialogWindow::PrependDlgItemText(int id, const std::string& text) {
    std::lock_guard lock(m_mutex);
    Control& control = m_controls.at(id);
    control.text.insert(0, text);
    if (control.lineLimit <= 0) return;
    std::size_t end = 0;
    // Moves end past one line break per allowed line. With a limit of 2, \"a\\nb\\nc\\n\" takes
    // end to 2, then 4, and \"a\\nb\\n\" stays. New text goes in front, so the oldest lines are
    // dropped. Too few line breaks leave end at npos and nothing is cut.
    for (int line = 0; line < control.lineLimit && end != std::string::npos; ++line) {
        end = control.text.find('\n', end);
        if (end != std::string::npos) ++end;
    }
    if (end != std::string::npos) control.text.erase(end);
}

void FakeDialogWindow::LimitDlgItemLines(int id, int maxLines) {
    std::lock_guard lock(m_mutex);
    m_controls.at(id).lineLimit = maxLines;
}

void FakeDialogWindow::PostToUiThread(std::function<void()> work) {
    // Only queues the work; it runs on whichever thread calls ServeEvents.
    m_posted.Push(std::move(work));
}

void FakeDialogWindow::SetToolTip(int id, const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_controls.at(id).toolTip = text;
}

void FakeDialogWindow::SetIcon(ui::IconHandle, bool) {}

void FakeDialogWindow::SetFont(int id, const ui::LogFont&, bool) {
    std::lock_guard lock(m_mutex);
    m_controls.at(id);  // a font for a control that does not exist is a fault
}

void FakeDialogWindow::AppendSystemMenuSeparator() {
    std::lock_guard lock(m_mutex);
    // Recorded as command 0 with empty text, in its place among the items.
    m_systemMenu.emplace_back(0u, std::string());
}

void FakeDialogWindow::AppendSystemMenuItem(unsigned command, const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_systemMenu.emplace_back(command, text);
}

void FakeDialogWindow::ServeEvents() {
    // Work runs without m_mutex held, so it may use the window's other methods. m_closing is
    // checked before each item, so a close in the middle of a batch drops the rest.
    for (const std::function<void()>& work : m_posted.Take()) {
        if (!m_closing) work();
    }
    // Keeps a loop that calls this repeatedly from spinning and lets worker threads get on.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void FakeDialogWindow::DefaultSysCommand(unsigned) {}

void FakeDialogWindow::EndDialog(int result) {
    std::lock_guard lock(m_mutex);
    // Only notes the result for EndResult; the controls stay as they are.
    m_endResult = result;
}
