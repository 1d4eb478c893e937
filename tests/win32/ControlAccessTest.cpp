#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/ControlIds.h"
#include "tests/win32/RunningDialog.h"
#include "tests/win32/WindowQueries.h"

namespace {

using namespace std::chrono_literals;

// The test's own thread is not the dialog's: every access below is one a
// worker makes.
TEST(Win32ControlAccess, WorkerReadsAndWritesControlsByNumber) {
    RunningDialog shown;
    TestMainDialog& dialog = shown.dialog;

    dialog.SetDlgItemText(ids::kClickXEdit, "图1坐标：12，34");
    EXPECT_EQ(dialog.GetDlgItemText(ids::kClickXEdit), "图1坐标：12，34");
    EXPECT_EQ(TextOf(shown.Control(ids::kClickXEdit)), "图1坐标：12，34");

    dialog.SetDlgItemText(ids::kLogBox, "first\r\nsecond\r\n");
    EXPECT_EQ(dialog.GetDlgItemText(ids::kLogBox), "first\r\nsecond\r\n");

    dialog.GetDlgItem(ids::kImageChecks[0]).SetCheck(1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(ids::kImageChecks[0]), 1u);
    EXPECT_EQ(SendMessageW(shown.Control(ids::kImageChecks[0]), BM_GETCHECK, 0, 0), BST_CHECKED);
    dialog.GetDlgItem(ids::kImageChecks[0]).SetCheck(0);
    EXPECT_EQ(dialog.IsDlgButtonChecked(ids::kImageChecks[0]), 0u);

    dialog.GetDlgItem(ids::kRegionEdits[0][0]).EnableWindow(false);
    EXPECT_FALSE(dialog.Host()->IsWindowEnabled(ids::kRegionEdits[0][0]));
    EXPECT_FALSE(IsWindowEnabled(shown.Control(ids::kRegionEdits[0][0])));
    // Setting a tick or a text from code is no click.
    EXPECT_EQ(dialog.bindClicks, 0);
}

// A worker's access is carried out by the dialog's thread, so it waits while
// that thread is in a busy wait, even for a question Windows could answer
// from any thread; a line for the log box does not wait.
TEST(Win32ControlAccess, WorkerWaitsWhileDialogThreadIsBusy) {
    RunningDialog shown;
    TestMainDialog& dialog = shown.dialog;
    PostMessageW(shown.Control(ids::kStartButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return dialog.busy.load(); }));

    auto enabled = std::async(std::launch::async,
                              [&] { return dialog.Host()->IsWindowEnabled(ids::kClickXEdit); });
    auto prepended = std::async(std::launch::async,
                                [&] { dialog.PrependDlgItemText(ids::kLogBox, "line\r\n"); });
    EXPECT_EQ(prepended.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(enabled.wait_for(150ms), std::future_status::timeout);

    dialog.releaseBusy = true;
    ASSERT_EQ(enabled.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(enabled.get());
    EXPECT_EQ(dialog.GetDlgItemText(ids::kLogBox), "line\r\n");
}

// Ending the dialog while a worker waits for it: the worker gets an empty
// answer instead of waiting for ever, its later writes are dropped, and the
// dialog waits for it while still serving it.
TEST(Win32ControlAccess, ClosingReleasesWaitingWorker) {
    RunningDialog shown;
    TestMainDialog& dialog = shown.dialog;
    dialog.SetDlgItemText(ids::kClickXEdit, "42");
    dialog.endAfterBusy = true;
    PostMessageW(shown.Control(ids::kStartButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return dialog.busy.load(); }));

    std::atomic<bool> asking{false};
    std::string readWhileClosing = "unset";
    std::string readAfterWrite = "unset";
    dialog.StartWorker([&] {
        asking = true;
        readWhileClosing = dialog.GetDlgItemText(ids::kClickXEdit);
        dialog.SetDlgItemText(ids::kClickXEdit, "late");
        readAfterWrite = dialog.GetDlgItemText(ids::kClickXEdit);
    });
    ASSERT_TRUE(WaitUntil([&] { return asking.load(); }));
    std::this_thread::sleep_for(50ms);
    dialog.releaseBusy = true;

    EXPECT_EQ(shown.WaitForResult(), 2);
    EXPECT_EQ(readWhileClosing, "");
    EXPECT_EQ(readAfterWrite, "");
    EXPECT_EQ(dialog.clickXAtEnd, "42");
}

// Beyond its limit the box drops the oldest lines: what stays is, for each
// writing thread, its newest lines, newest first.
TEST(Win32ControlAccess, LineLimitKeepsEachThreadsNewestLines) {
    RunningDialog shown;
    TestMainDialog& dialog = shown.dialog;
    constexpr int kThreads = 4;
    constexpr int kLinesEach = TestMainDialog::kLogBoxLines / kThreads + 100;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int j = 0; j < kLinesEach; ++j) {
                dialog.PrependDlgItemText(ids::kLogBox,
                                          std::to_string(t) + " " + std::to_string(j) + "\r\n");
            }
        });
    }
    for (std::thread& writer : writers) writer.join();

    const std::string text = dialog.GetDlgItemText(ids::kLogBox);
    std::vector<int> nextExpected(kThreads, kLinesEach - 1);
    int lines = 0;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2, ++lines) {
        const int thread = std::stoi(text.substr(start));
        const int index = std::stoi(text.substr(text.find(' ', start) + 1));
        ASSERT_EQ(index, nextExpected[thread]) << "thread " << thread;
        --nextExpected[thread];
    }
    EXPECT_EQ(lines, TestMainDialog::kLogBoxLines);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// Lines from several threads reach the log box in the order each thread
// wrote them, newest first, in front of whatever the user typed, far beyond
// what the box shows and beyond an edit control's default text limit.
TEST(Win32ControlAccess, PrependedLinesKeepTheirOrderFromEveryThread) {
    RunningDialog shown;
    TestMainDialog& dialog = shown.dialog;
    const HWND logBox = shown.Control(ids::kLogBox);
    dialog.SetDlgItemText(ids::kLogBox, "typed by hand");
    // The user's selection: "hand".
    SendMessageW(logBox, EM_SETSEL, 9, 13);

    constexpr int kThreads = 4;
    constexpr int kLinesEach = 250;
    const std::string padding(40, '.');
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int j = 0; j < kLinesEach; ++j) {
                dialog.PrependDlgItemText(
                    ids::kLogBox, std::to_string(t) + " " + std::to_string(j) + padding + "\r\n");
            }
        });
    }
    for (std::thread& writer : writers) writer.join();

    const std::string text = dialog.GetDlgItemText(ids::kLogBox);
    ASSERT_GT(text.size(), 32767u);
    std::vector<int> nextExpected(kThreads, kLinesEach - 1);
    std::size_t start = 0;
    for (int line = 0; line < kThreads * kLinesEach; ++line) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const int thread = std::stoi(text.substr(start));
        const int index = std::stoi(text.substr(text.find(' ', start) + 1));
        ASSERT_EQ(index, nextExpected[thread]) << "thread " << thread;
        --nextExpected[thread];
        start = end + 2;
    }
    EXPECT_EQ(text.substr(start), "typed by hand");

    DWORD selectionStart = 0;
    DWORD selectionEnd = 0;
    SendMessageW(logBox, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                 reinterpret_cast<LPARAM>(&selectionEnd));
    const std::wstring wide(text.begin(), text.end());
    EXPECT_EQ(wide.substr(selectionStart, selectionEnd - selectionStart), L"hand");
    // The newest line is the one in view.
    EXPECT_EQ(SendMessageW(logBox, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

}  // namespace
