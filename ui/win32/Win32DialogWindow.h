#pragma once

#include <atomic>
#include <map>
#include <string>
#include <utility>

#include "ui/CDialogEx.h"
#include "ui/DialogWindow.h"
#include "ui/PostedWork.h"
#include "ui/PrependQueue.h"
#include "ui/win32/OwnedHandle.h"
#include "ui/win32/Win32Api.h"

namespace ui::win32 {

// Shows a CDialogEx as a modal Win32 dialog created from its template, and
// feeds it its messages: clicks, system commands, control colours, painting.
// Control access from other threads is handed to the dialog's thread by a
// message sent to the dialog, so it is served between the thread's other
// messages and waits while that thread is busy.
class Win32DialogWindow : public DialogWindow {
public:
    explicit Win32DialogWindow(CDialogEx& dialog);
    ~Win32DialogWindow() override = default;
    Win32DialogWindow(const Win32DialogWindow&) = delete;
    Win32DialogWindow& operator=(const Win32DialogWindow&) = delete;

    // Creates the dialog, owned by the dialog this thread shows already (if
    // any), and runs it until it ends: its result, or -1 when it could not be
    // created.
    int RunModal();

    unsigned IsDlgButtonChecked(int id) override;
    void SetCheck(int id, int state) override;
    void EnableWindow(int id, bool enable) override;
    bool IsWindowEnabled(int id) override;
    std::string GetDlgItemText(int id) override;
    bool IsClosing() override { return m_closing; }
    void SetDlgItemText(int id, const std::string& text) override;
    void PrependDlgItemText(int id, const std::string& text) override;
    void LimitDlgItemLines(int id, int maxLines) override;
    void PostToUiThread(std::function<void()> work) override;
    // One tooltip window serves every control; it lives until the dialog
    // closes.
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

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL Open();
    // Ends the dialog's life in the window: from now on reads from other
    // threads answer at once and their writes are dropped, and the dialog
    // waits for its workers while the window can still serve them.
    void Close();
    INT_PTR OnSysCommand(WPARAM command, LPARAM extra);
    INT_PTR OnCtlColor(UINT message, HDC dc, HWND control);
    INT_PTR OnPaint();
    INT_PTR OnQueryDragIcon();
    void DrainPrepends();
    void RunPosted();
    HICON Icon(IconHandle icon, int sizePx);
    bool OnUiThread() const { return GetCurrentThreadId() == m_uiThreadId; }
    // Runs `access` on the dialog's thread and returns its answer; `closed`
    // when the window is closing and the caller is another thread.
    template <class Result, class Access>
    Result OnUiThread(Result closed, Access&& access);

    CDialogEx& m_dialog;
    HWND m_hwnd = nullptr;
    DWORD m_uiThreadId = 0;
    Win32DialogWindow* m_outer = nullptr;
    std::atomic<bool> m_closing{false};
    bool m_open = false;
    // Set while a system command is with the dialog: whether it asked for
    // the default handling.
    bool* m_sysCommandToDefault = nullptr;
    HDC m_paintDc = nullptr;

    std::map<int, OwnedFont> m_fonts;
    std::map<ColorRef, OwnedBrush> m_brushes;
    // Icons by resource number and size in pixels.
    std::map<std::pair<int, int>, OwnedIcon> m_icons;

    PrependQueue m_prepends;
    PostedWork m_posted;
    // No owner: the dialog would destroy an owned window behind its back.
    OwnedWindow m_toolTip;
};

}  // namespace ui::win32
