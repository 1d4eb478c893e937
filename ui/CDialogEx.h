#pragma once

#include <cstdint>
#include <string>

#include "ui/DialogTemplate.h"
#include "ui/DialogWindow.h"
#include "ui/MessageMap.h"

namespace ui {

// A control of the dialog, as GetDlgItem hands it out.
class DlgItem {
public:
    DlgItem(DialogWindow* window, int id) : m_window(window), m_id(id) {}

    void SetCheck(int state);
    void EnableWindow(bool enable);
    int GetDlgCtrlID() const { return m_id; }

private:
    DialogWindow* m_window;
    int m_id;
};

// The toolkit-free half of a dialog: its template, its handlers and control
// access by number. A DialogWindow shows it and feeds it messages; without
// one, control reads give unticked and empty answers and writes go nowhere.
class CDialogEx {
public:
    explicit CDialogEx(const DialogTemplate& dialogTemplate);
    virtual ~CDialogEx() = default;
    CDialogEx(const CDialogEx&) = delete;
    CDialogEx& operator=(const CDialogEx&) = delete;

    const DialogTemplate& Template() const { return m_template; }

    // Runs the dialog modally through the installed ModalRunner; -1 when it
    // cannot be shown.
    int DoModal();

    // Called by the window that shows the dialog.
    void SetWindow(DialogWindow* window) { m_window = window; }
    virtual bool OnInitDialog() { return true; }
    void OnMessage(Message& message);
    // Called once the dialog has ended, before its window goes away.
    virtual void OnEndDialog() {}

    unsigned IsDlgButtonChecked(int id);
    DlgItem GetDlgItem(int id) { return DlgItem(m_window, id); }
    std::string GetDlgItemText(int id);
    // Whether the window is closing or gone: control reads from other
    // threads then answer unticked and empty, whatever the controls hold.
    bool WindowClosing();
    void SetDlgItemText(int id, const std::string& text);
    void PrependDlgItemText(int id, const std::string& text);
    void LimitDlgItemLines(int id, int maxLines);
    void EndDialog(int result);

protected:
    // The dialog's message table; false hands the message to the defaults.
    virtual bool DispatchMessage(Message& /*message*/) { return false; }

    void OnSysCommand(unsigned command, std::intptr_t extra);
    Brush OnCtlColor(DeviceContext& dc, int controlId, CtlType kind);
    void OnPaint() {}
    void SetIcon(IconHandle icon, bool big);

    DialogWindow* Window() const { return m_window; }

private:
    const DialogTemplate& m_template;
    DialogWindow* m_window = nullptr;
};

}  // namespace ui
