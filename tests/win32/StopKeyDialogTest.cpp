// The Windows API first, its name macros undone, as the tooltip calls need it.
#include "support/StatusTexts.h"
#include "ui/win32/Win32Api.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "os/win32/WideText.h"
#include "platform/GlobalKeyFactory.h"
#include "runs/RunFlag.h"
#include "support/LogText.h"
#include "support/LogTexts.h"
#include "tests/fakes/FakeDesktop.h"
#include "tests/fakes/FakeEngine.h"
#include "tests/fakes/LogLines.h"
#include "tests/win32/ActiveWindow.h"
#include "tests/win32/HotKeyHolder.h"
#include "tests/win32/PumpUntil.h"
#include "tests/win32/RunningDialog.h"
#include "tests/win32/SendKey.h"
#include "tests/win32/ShownPixhound.h"
#include "tests/win32/WindowQueries.h"

namespace {

using Lines = std::vector<std::string>;
constexpr char kCaption[] = "像素猎犬自动按键";

// A base, so that the desktop is made before the dialog that keeps it.
struct FakeDesktopHolder {
    // Members are built after all base classes, so a desktop held as a plain member would not
    // exist yet when the dialog's constructor receives it.
    platform::FakeDesktop desktop;
};

// pixhound's dialog with the system's stop key, a fake desktop and a fake
// engine.
class ShownPixhound : private FakeDesktopHolder, public win32test::ShownPixhound {
public:
    // The stop key is passed on by address and must outlive this object; the tests declare it
    // first, so it is destroyed last.
    explicit ShownPixhound(platform::GlobalKey& stopKey)
        : win32test::ShownPixhound(
              desktop, [] { return std::make_unique<FakeEngine>(); }, &stopKey) {}

    // The tip a control shows, as the dialog's thread's tooltip window has
    // it; empty when there is none.
    std::string ToolTipOf(int id) const {
        HWND tip = nullptr;
        // The callback can capture nothing, so the address of tip travels through the LPARAM.
        EnumThreadWindows(
            uiThreadId,
            [](HWND window, LPARAM found) {
                if (ClassOf(window) != TOOLTIPS_CLASSA) return TRUE;
                *reinterpret_cast<HWND*>(found) = window;
                // FALSE ends the enumeration at the first tooltip window; TRUE above moves on to
                // the next window.
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&tip));
        if (tip == nullptr) return {};
        std::wstring text(128, L'\0');
        TTTOOLINFOW tool = {};
        tool.cbSize = sizeof tool;
        // The tooltip finds a tool by its owner window and id together; here the id is the
        // control's own handle.
        tool.hwnd = hwnd;
        tool.uId = reinterpret_cast<UINT_PTR>(Control(id));
        tool.lpszText = text.data();
        // The text size goes along as the limit, so at most 128 characters, the closing zero
        // included, are written.
        SendMessageW(tip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
        // Converting from c_str() stops at the first zero, which drops the unused rest of the
        // buffer; an untouched buffer gives an empty string.
        return os::win32::ToUtf8(text.c_str());
    }
};

TEST(Win32StopKey, F8EndsAClickRunWhileAnotherWindowIsActive) {
    const std::unique_ptr<platform::GlobalKey> stopKey = platform::CreateGlobalKey();
    ShownPixhound shown(*stopKey);
    EXPECT_EQ(shown.ToolTipOf(ids::kStopButton), "停止 (F8)");
    shown.StartClickRun();
    const os::win32::OwnedWindow other = win32test::ActiveOtherWindow();
    ASSERT_TRUE(other);
    // With the dialog itself in front, the key press would not show that the stop key works from
    // another window.
    ASSERT_EQ(GetForegroundWindow(), other.get());

    ASSERT_TRUE(win32test::TapKey(VK_F8));
    EXPECT_TRUE(win32test::PumpUntil([&] { return shown.RunEnded(); }))
        << "the run did not end after F8";
    EXPECT_EQ(TextOf(shown.Control(ids::kStatusLine)), statustext::kStopped);
    // Stopping by the key adds no line to the run log; only the start is there.
    EXPECT_EQ(shown.RunLog(), Lines{logtext::kClickStarted});
}

TEST(Win32StopKey, AKeyAnotherHolderHasGivesOneLineAndTheStopButtonStillStops) {
    // The holder takes F8 before the dialog exists, so the dialog's own attempt finds the key in
    // use.
    win32test::HotKeyHolder holder(VK_F8);
    ASSERT_TRUE(holder.Registered());
    const std::unique_ptr<platform::GlobalKey> stopKey = platform::CreateGlobalKey();
    ShownPixhound shown(*stopKey);
    const Lines line = {std::string(logtext::kStopKeyTaken) + "F8"};
    EXPECT_EQ(shown.RunLog(), line);
    EXPECT_EQ(BoxMessages(TextOf(shown.Control(ids::kLogBox))), line);
    // A stop key that could not be had is not advertised: the button has no tip.
    EXPECT_EQ(shown.ToolTipOf(ids::kStopButton), "");

    shown.StartClickRun();
    shown.Click(ids::kStopButton);
    EXPECT_TRUE(WaitUntil([&] { return shown.RunEnded(); })) << "the run did not end after 停止";
    EXPECT_EQ(shown.RunLog(), (Lines{line.front(), logtext::kClickStarted}));
}

// The host's own part: work posted from another thread runs on the dialog's
// thread, in the order it was posted.
TEST(Win32PostedWork, RunsOnTheDialogsThreadInTheOrderPosted) {
    RunningDialog shown;
    constexpr int kPosts = 100;
    // Needs no lock while the posts all run on the dialog's thread: the test reads it only after
    // ran has reached 100, and each append comes before its increment.
    std::vector<int> order;
    std::atomic<int> ran{0};
    std::atomic<bool> elsewhere{false};
    for (int post = 0; post < kPosts; ++post) {
        // The number is captured by value, because the work may run after the loop has moved on;
        // the rest is shared by reference.
        shown.dialog.Host()->PostToUiThread([&, post] {
            if (GetCurrentThreadId() != shown.uiThreadId) elsewhere = true;
            order.push_back(post);
            ++ran;
        });
    }
    ASSERT_TRUE(WaitUntil([&] { return ran == kPosts; }));
    EXPECT_FALSE(elsewhere);
    std::vector<int> expected(kPosts);
    for (int post = 0; post < kPosts; ++post) expected[static_cast<std::size_t>(post)] = post;
    EXPECT_EQ(order, expected);
}

}  // namespace
