#pragma once

#include <functional>
#include <string>

#include "ui/GdiTypes.h"

namespace ui {

class CDialogEx;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// What a dialog asks of the window that shows it. Control access is by
// control number and is safe from any thread: called away from the UI thread,
// the UI thread carries it out while the caller waits. Once the window is
// closing, reads from other threads return at once with an unticked, empty
// answer and writes are dropped.
class DialogWindow {
public:
    virtual ~DialogWindow() = default;

    virtual unsigned IsDlgButtonChecked(int id) = 0;
    virtual void SetCheck(int id, int state) = 0;
    virtual void EnableWindow(int id, bool enable) = 0;
    virtual bool IsWindowEnabled(int id) = 0;
    virtual std::string GetDlgItemText(int id) = 0;
    // True from the moment the window begins to close, for good: reads from
    // other threads then get the unticked, empty answer.
    virtual bool IsClosing() = 0;
    virtual void SetDlgItemText(int id, const std::string& text) = 0;
    // Puts text in front of a control's text without waiting for the UI
    // thread; calls take effect in the order they were made, from whatever
    // thread.
    virtual void PrependDlgItemText(int id, const std::string& text) = 0;
    // From now on a control's text keeps its first `maxLines` lines after
    // each prepend; the lines below them (the oldest) are dropped.
    virtual void LimitDlgItemLines(int id, int maxLines) = 0;

    // Runs `work` on the UI thread, after the events already waiting there,
    // without waiting for it; safe from any thread. Work that would run once
    // the window is closing is dropped.
    virtual void PostToUiThread(std::function<void()> work) = 0;
    // The text shown while the pointer rests on a control; UI thread only.
    virtual void SetToolTip(int id, const std::string& text) = 0;

    virtual void SetIcon(IconHandle icon, bool big) = 0;
    virtual void SetFont(int id, const LogFont& font, bool redraw) = 0;
    // The system menu's entries for this window: a separator and one command.
    virtual void AppendSystemMenuSeparator() = 0;
    virtual void AppendSystemMenuItem(unsigned command, const std::string& text) = 0;

    virtual bool IsIconic() = 0;
    virtual void DrawIcon(int x, int y, IconHandle icon) = 0;
    virtual int ClientWidth() = 0;
    virtual int ClientHeight() = 0;

    // Handles pending events, waiting a little for new ones: lets the UI
    // thread serve other threads while it waits for them.
    virtual void ServeEvents() = 0;

    // Carries out a system command the dialog does not handle itself.
    virtual void DefaultSysCommand(unsigned command) = 0;
    virtual void EndDialog(int result) = 0;
};

// Runs dialogs modally; the UI toolkit installs one at start-up.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // The dialog's result: 1 (OK), 2 (Cancel), or -1 if it could not be created.
    virtual int RunModal(CDialogEx& dialog) = 0;
};

void InstallModalRunner(ModalRunner* runner);

}  // namespace ui
