#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ui/CDialogEx.h"
#include "ui/GdiTypes.h"

// Dialog 102 with the window frame the application gives it (the About item
// in the system menu, icon 128, the status line's font and colours), and two
// buttons wired for the tests: 绑定窗口 counts its clicks, 识图开始 keeps the
// dialog's thread in a busy wait until it is released.
class TestMainDialog : public ui::CDialogEx {
public:
    TestMainDialog();

    bool OnInitDialog() override;
    void OnEndDialog() override;
    void OnSysCommand(unsigned command, std::intptr_t extra);
    ui::Brush OnCtlColor(ui::DeviceContext& dc, int controlId, ui::CtlType kind);
    void OnBnClickedBind();
    void OnBnClickedStart();

    // A thread the dialog waits for when it ends, serving it meanwhile.
    void StartWorker(std::function<void()> body);
    ui::DialogWindow* Host() const { return Window(); }

    // The log box keeps this many lines, as the application's keeps its own
    // number; more than the lines any other case writes.
    static constexpr int kLogBoxLines = 1200;

    std::atomic<bool> initialised{false};
    std::atomic<int> bindClicks{0};
    std::atomic<int> aboutResult{0};
    // The busy wait of 识图开始: entered, released, and whether the dialog
    // ends as soon as it is over.
    std::atomic<bool> busy{false};
    std::atomic<bool> releaseBusy{false};
    std::atomic<bool> endAfterBusy{false};
    // Text of the click X edit once the workers have ended, read as the dialog ends.
    std::string clickXAtEnd;

private:
    bool DispatchMessage(ui::Message& message) override;

    ui::CFont m_statusFont;
    std::vector<std::thread> m_workers;
    std::atomic<int> m_runningWorkers{0};
};
