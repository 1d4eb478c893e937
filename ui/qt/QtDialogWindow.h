#pragma once

#include <QDialog>
#include <atomic>
#include <map>
#include <string>
#include <utility>

#include "ui/CDialogEx.h"
#include "ui/DialogWindow.h"
#include "ui/PrependQueue.h"
#include "ui/qt/DialogUnits.h"
#include "ui/qt/UiThreadMailbox.h"

class QMenu;

namespace ui {

// Shows a CDialogEx as a fixed-size Qt dialog built from its template, and
// feeds it its messages: clicks, system commands, control colours, keys.
class QtDialogWindow : public QDialog, public DialogWindow {
public:
    QtDialogWindow(CDialogEx& dialog, QWidget* parent);
    ~QtDialogWindow() override;

    // Attaches the dialog and runs its OnInitDialog; the focus then goes to
    // the first control that takes it, unless the dialog placed it itself.
    void Open();
    // Ends the dialog's life in the window: from now on reads from other
    // threads answer at once and their writes are dropped, and the dialog
    // waits for its workers before it lets go of the window. Runs once.
    void Close();
    QWidget* Control(int id) const;
    const DialogBaseUnits& BaseUnits() const { return m_baseUnits; }
    QMenu* SystemMenu() const { return m_systemMenu; }

    unsigned IsDlgButtonChecked(int id) override;
    void SetCheck(int id, int state) override;
    void EnableWindow(int id, bool enable) override;
    bool IsWindowEnabled(int id) override;
    std::string GetDlgItemText(int id) override;
    bool IsClosing() override;
    void SetDlgItemText(int id, const std::string& text) override;
    void PrependDlgItemText(int id, const std::string& text) override;
    void LimitDlgItemLines(int id, int maxLines) override;
    void PostToUiThread(std::function<void()> work) override;
    void SetToolTip(int id, const std::string& text) override;
    void SetIcon(IconHandle icon, bool big) override;
    void SetFont(int id, const LogFont& font, bool redraw) override;
    void AppendSystemMenuSeparator() override;
    void AppendSystemMenuItem(unsigned command, const std::string& text) override;
    bool IsIconic() override;
    void DrawIcon(int x, int y, IconHandle icon) override;
    int ClientWidth() override;
    int ClientHeight() override;
    void ServeEvents() override;
    void DefaultSysCommand(unsigned command) override;
    void EndDialog(int result) override;

    // Sends the dialog a click on a control, or a system command.
    void SendCommand(int id);
    void SendSysCommand(unsigned command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls();
    QWidget* CreateControl(const ControlRow& row);
    void DrainPrepends();
    DeviceContext ControlColors(int id, CtlType kind);
    // Runs `access` on the UI thread and returns its answer; `closed` when the
    // window is closing and the caller is another thread.
    template <class Result, class Access>
    Result OnUiThread(Result closed, Access&& access);

    CDialogEx& m_dialog;
    QFont m_font;
    DialogBaseUnits m_baseUnits;
    std::map<int, QWidget*> m_controls;
    QMenu* m_systemMenu = nullptr;
    std::atomic<bool> m_closing{false};
    bool m_open = false;
    bool m_ending = false;

    PrependQueue m_prepends;
    // Declared last so that it shuts first, before the controls its work
    // reaches go away.
    UiThreadMailbox m_mailbox;
};

}  // namespace ui
