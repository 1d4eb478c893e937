/*
 * Drives the main dialog by keyboard and by system commands, and checks where the focus goes and
 * how the dialog or its About box ends. Each test starts its own dialog on another thread, so
 * results are polled for or waited on after the input is sent. The two parameterized suites run
 * one test body over a table of cases, each with the result it should end with.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/MainDialogTemplate.h"
#include "tests/win32/RunningDialog.h"
#include "tests/win32/WindowQueries.h"

// Keys go to the control with the focus, which only the active window has:
// these tests run alone on the display.
namespace {

TEST(Win32Keyboard, FocusStartsOnFirstImageCheckboxAndTabFollowsTemplateOrder) {
    RunningDialog shown;
    std::vector<int> expected;
    // The expected order comes from the template itself, so moving a control there needs no change
    // here.
    for (const ui::ControlRow& row : MainDialogTemplate().controls) {
        if (row.styles & ui::kTabStop) expected.push_back(row.id);
    }
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    // GetFocus sees only the calling thread's windows, so the dialog's thread is asked by id. The
    // call fails unless cbSize is set.
    ASSERT_TRUE(GetGUIThreadInfo(shown.uiThreadId, &thread));
    EXPECT_EQ(thread.hwndFocus, shown.Control(ids::kImageChecks[0]));

    std::vector<int> stops;
    HWND control = shown.Control(expected.front());
    // Takes one step more than there are stops: with 3 stops it collects 4 ids, the last of them
    // the first again.
    for (std::size_t i = 0; i <= expected.size(); ++i) {
        stops.push_back(GetDlgCtrlID(control));
        control = GetNextDlgTabItem(shown.hwnd, control, FALSE);
    }
    // Past the last stop the order comes round to the first.
    expected.push_back(expected.front());
    EXPECT_EQ(stops, expected);
}

// One way to open and close the About box: the WM_SYSCOMMAND value posted, the key that closes the
// box and the result the dialog must record.
struct AboutCase {
    const char* name;
    unsigned command;
    UINT closingKey;
    int result;
};

// Lets GoogleTest show a case by its name instead of its raw bytes.
void PrintTo(const AboutCase& test, std::ostream* out) {
    *out << test.name;
}

class AboutFromSystemMenu : public testing::TestWithParam<AboutCase> {};

// The About command opens the About box whatever its low four bits say; the
// box is modal over the main dialog and ends with its button's keys.
TEST_P(AboutFromSystemMenu, OpensModalAboutBoxWithItsTexts) {
    const AboutCase& about = GetParam();
    RunningDialog shown;
    // Posted, not sent: a send would return only once the modal box had closed, and the test could
    // never press its key.
    PostMessageW(shown.hwnd, WM_SYSCOMMAND, about.command, 0);
    const HWND box = WaitForThreadWindow(shown.uiThreadId, "关于 pixhound");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(IsWindowEnabled(shown.hwnd));
    EXPECT_EQ(GetWindow(box, GW_OWNER), shown.hwnd);

    const std::vector<HWND> controls = Children(box);
    // The count must hold before the controls are indexed below, which also relies on their order:
    // icon, text, button.
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(GetWindowLongW(controls[0], GWL_STYLE) & SS_TYPEMASK, SS_ICON);
    EXPECT_NE(SendMessageW(controls[0], STM_GETICON, 0, 0), 0);
    EXPECT_EQ(TextOf(controls[1]), "pixhound，1.0 版");
    EXPECT_EQ(TextOf(controls[2]), "确定");
    EXPECT_EQ(GetDlgCtrlID(controls[2]), IDOK);
    EXPECT_EQ(GetWindowLongW(controls[2], GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

    PressKey(box, controls[2], about.closingKey);
    // The box must be gone before its result and the main dialog's state are read.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_EQ(shown.dialog.aboutResult, about.result);
    EXPECT_TRUE(IsWindowEnabled(shown.hwnd));
    EXPECT_FALSE(shown.WaitForResult(0));
}

// Windows uses the low four bits of the command itself, so 0x13 and 0x1F both come down to 0x10
// once masked with 0xFFF0. Results 1 and 2 are IDOK and IDCANCEL.
INSTANTIATE_TEST_SUITE_P(Commands, AboutFromSystemMenu,
                         testing::Values(AboutCase{"AboutClosedWithEnter", 0x10, VK_RETURN, 1},
                                         AboutCase{"LowBitsSetClosedWithEscape", 0x13, VK_ESCAPE,
                                                   2},
                                         AboutCase{"AllLowBitsSet", 0x1F, VK_RETURN, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// One way to end the main dialog: a key pressed on the control focusId, or, when key is 0, a
// posted message, for which focusId is not used.
struct EndingCase {
    const char* name;
    int focusId;
    UINT key;  // 0: the message below instead
    UINT message;
    WPARAM wParam;
    int result;
};

void PrintTo(const EndingCase& test, std::ostream* out) {
    *out << test.name;
}

class DialogEnding : public testing::TestWithParam<EndingCase> {};

// Enter outside a push button is OK (1); Esc, the close box and the system
// menu's Close are Cancel (2).
TEST_P(DialogEnding, EndsWithItsResult) {
    const EndingCase& ending = GetParam();
    RunningDialog shown;
    if (ending.key != 0) {
        PressKey(shown.hwnd, shown.Control(ending.focusId), ending.key);
    } else {
        PostMessageW(shown.hwnd, ending.message, ending.wParam, 0);
    }
    EXPECT_EQ(shown.WaitForResult(), ending.result);
    // Enter must end the dialog without clicking the bind button on the way.
    EXPECT_EQ(shown.dialog.bindClicks, 0);
}

// The edit and log box cases matter because such controls could keep Enter or Esc for themselves;
// the last two cases use no key.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogEnding,
    testing::Values(EndingCase{"EnterOnCheckbox", ids::kImageChecks[0], VK_RETURN, 0, 0, 1},
                    EndingCase{"EnterOnEdit", ids::kRegionEdits[0][0], VK_RETURN, 0, 0, 1},
                    EndingCase{"EnterOnLogBox", ids::kLogBox, VK_RETURN, 0, 0, 1},
                    EndingCase{"EscapeOnEdit", ids::kClickXEdit, VK_ESCAPE, 0, 0, 2},
                    EndingCase{"EscapeOnLogBox", ids::kLogBox, VK_ESCAPE, 0, 0, 2},
                    EndingCase{"CloseCommand", 0, 0, WM_SYSCOMMAND, SC_CLOSE, 2},
                    EndingCase{"CloseBox", 0, 0, WM_CLOSE, 0, 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Win32Keyboard, EnterOnPushButtonClicksIt) {
    RunningDialog shown;
    PressKey(shown.hwnd, shown.Control(ids::kBindButton), VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return shown.dialog.bindClicks == 1; }));
    // Enter on a focused push button must not also act as OK, so the dialog gets 100 to end
    // wrongly before the test passes.
    EXPECT_FALSE(shown.WaitForResult(100));
}

}  // namespace
