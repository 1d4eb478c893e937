#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ui/CDialogEx.h"
#include "ui/DialogWindow.h"
#include "ui/PostedWork.h"

// A window without a toolkit: controls are plain state, and every access is
// carried out at once on the calling thread.
class FakeDialogWindow : public ui::DialogWindow {
public:
    struct Control {
        ui::ControlKind kind = ui::ControlKind::Label;
        bool checked = false;
        bool enabled = true;
        std::string text;
        int lineLimit = 0;          // 0: no limit
        std::size_t textLimit = 0;  // bytes SetDlgItemText keeps; 0: no limit
        std::string toolTip;
    };

    explicit FakeDialogWindow(const ui::DialogTemplate& dialogTemplate);

    // What a user does: a click on a checkbox toggles it first, as
    // automatic checkboxes do, then the dialog hears of the click.
    void Click(ui::CDialogEx& dialog, int id);
    // Text typed by the user: no notification.
    void Type(int id, const std::string& text);
    Control State(int id);
    // From now on SetDlgItemText keeps the first `bytes` of a text, as an
    // edit of a toolkit keeps only as much as it holds.
    void LimitText(int id, std::size_t bytes);
    // Called with the control's number at every tick or text read, before
    // the read, on the reading thread.
    void SetReadHook(std::function<void(int)> hook);
    // From now on reads answer unticked and empty, as a closing window
    // answers other threads. Safe to call from the read hook.
    void BeginClosing() { m_closing = true; }
    std::vector<std::pair<unsigned, std::string>> SystemMenu();
    int EndResult();

    unsigned IsDlgButtonChecked(int id) override;
    void SetCheck(int id, int state) override;
    void EnableWindow(int id, bool enable) override;
    bool IsWindowEnabled(int id) override;
    std::string GetDlgItemText(int id) override;
    bool IsClosing() override { return m_closing; }
    void SetDlgItemText(int id, const std::string& text) override;
    void PrependDlgItemText(int id, const std::string& text) override;
    void LimitDlgItemLines(int id, int maxLines) override;
    // Queued until the test's thread, as the UI thread, serves events.
    void PostToUiThread(std::function<void()> work) override;
    void SetToolTip(int id, const std::string& text) override;
    void SetIcon(ui::IconHandle icon, bool big) override;
    void SetFont(int id, const ui::LogFont& font, bool redraw) override;
    void AppendSystemMenuSeparator() override;
    void AppendSystemMenuItem(unsigned command, const std::string& text) override;
    bool IsIconic() override { return false; }
    void DrawIcon(int, int, ui::IconHandle) override {}
    int ClientWidth() override { return 0; }
    int ClientHeight() override { return 0; }
    // Runs the work posted so far, then waits a little.
    void ServeEvents() override;
    void DefaultSysCommand(unsigned command) override;
    void EndDialog(int result) override;

private:
    std::mutex m_mutex;
    std::map<int, Control> m_controls;
    std::vector<std::pair<unsigned, std::string>> m_systemMenu;
    int m_endResult = 0;
    std::function<void(int)> m_readHook;
    std::atomic<bool> m_closing{false};
    ui::PostedWork m_posted;
};
