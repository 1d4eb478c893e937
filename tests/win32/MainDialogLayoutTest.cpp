/*
 * Compares the running main dialog with the template it is built from. The first test walks the
 * dialog's child windows and the template rows in step, looks up with Expected what Windows should
 * report for the row's kind, and then compares identity, styles, caption and position. The second
 * checks the dialog's own frame, title and client size. Each test opens its own RunningDialog, and
 * positions are converted from dialog units through that window, so no pixel sizes are fixed here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainDialogTemplate.h"
#include "tests/win32/RunningDialog.h"
#include "tests/win32/WindowQueries.h"

namespace {

using ui::ControlKind;

// What each kind of row must become in Windows: the window class, the style
// bits that make the kind (under that mask) and styles it must not have.
struct KindOnWindows {
    const char* windowClass;
    DWORD typeMask;
    DWORD type;
    DWORD forbidden;
};

KindOnWindows Expected(ControlKind kind) {
    switch (kind) {
        case ControlKind::AutoCheckBox:
            // Button types are numbers under BS_TYPEMASK, not separate flags: BS_AUTOCHECKBOX is 3
            // and BS_DEFPUSHBUTTON is 1, so testing single bits would take a check box for a
            // default button.
            return {"Button", BS_TYPEMASK, BS_AUTOCHECKBOX, 0};
        case ControlKind::PushButton:
            // No push button is the default one.
            return {"Button", BS_TYPEMASK, BS_PUSHBUTTON, 0};
        case ControlKind::DefPushButton:
            return {"Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, 0};
        case ControlKind::Edit:
            // A type of 0 under ES_MULTILINE demands that the bit is clear, which is what makes
            // the control single-line.
            return {"Edit", ES_MULTILINE, 0, WS_VSCROLL | WS_HSCROLL};
        case ControlKind::MultiLineEdit:
            // Lines do not wrap, there are no scroll bars, Enter is no line
            // break.
            return {"Edit", ES_MULTILINE | ES_AUTOHSCROLL, ES_MULTILINE | ES_AUTOHSCROLL,
                    ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | ES_READONLY};
        case ControlKind::Label:
            return {"Static", SS_TYPEMASK, SS_LEFT, 0};
        case ControlKind::GroupBox:
            // A group box is a button by class but only a frame to the user, so the keyboard must
            // not stop on it.
            return {"Button", BS_TYPEMASK, BS_GROUPBOX, WS_TABSTOP};
        case ControlKind::Icon:
            return {"Static", SS_TYPEMASK, SS_ICON, 0};
    }
    return {};
}

// Either style counts, since an edge can be drawn as a plain line or as a sunken client edge.
bool HasBorder(HWND control) {
    return (GetWindowLongW(control, GWL_STYLE) & WS_BORDER) ||
           (GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST(Win32MainDialog, EveryTemplateRowIsAControlInTemplateOrder) {
    RunningDialog shown;
    const std::vector<HWND> controls = Children(shown.hwnd);
    const auto& rows = MainDialogTemplate().controls;
    // Fatal on purpose: the loop indexes both lists with the same i, so a missing control would be
    // read past the end.
    ASSERT_EQ(controls.size(), rows.size());

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ui::ControlRow& row = rows[i];
        const HWND control = controls[i];
        SCOPED_TRACE("row " + std::to_string(i) + " id " + std::to_string(row.id) + " " +
                     row.caption);
        const KindOnWindows kind = Expected(row.kind);
        const DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
        EXPECT_EQ(GetDlgCtrlID(control), row.id);
        EXPECT_EQ(ClassOf(control), kind.windowClass);
        EXPECT_EQ(style & kind.typeMask, kind.type);
        EXPECT_EQ(style & kind.forbidden, 0u);
        EXPECT_EQ(TextOf(control), row.caption);
        EXPECT_EQ((style & WS_TABSTOP) != 0, (row.styles & ui::kTabStop) != 0);
        EXPECT_EQ((style & WS_GROUP) != 0, (row.styles & ui::kGroup) != 0);
        EXPECT_EQ(HasBorder(control), (row.styles & ui::kBorder) != 0);
        EXPECT_TRUE(style & WS_VISIBLE);
        EXPECT_TRUE(IsWindowEnabled(control));
        if (ClassOf(control) == "Edit") {
            EXPECT_TRUE(style & ES_AUTOHSCROLL);
        }
        ExpectRect(RectInParent(control),
                   DialogUnitsToPixels(shown.hwnd, row.x, row.y, row.width, row.height));
    }
}

TEST(Win32MainDialog, FixedSizeAppWindowInTemplateUnits) {
    RunningDialog shown;
    EXPECT_EQ(TextOf(shown.hwnd), "像素猎犬自动按键");
    const DWORD style = static_cast<DWORD>(GetWindowLongW(shown.hwnd, GWL_STYLE));
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the masked value is compared whole; a
    // nonzero test would pass with just one of them.
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u);
    EXPECT_TRUE(GetWindowLongW(shown.hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(GetMenu(shown.hwnd), nullptr);

    RECT client = {};
    GetClientRect(shown.hwnd, &client);
    ExpectRect(client, DialogUnitsToPixels(shown.hwnd, 0, 0, 447, 201));
    // Dialog units come from the template's font: a 9-point font gives
    // units of a few pixels, never the zero of a missing font.
    EXPECT_GT(client.right, 447);
    EXPECT_GT(client.bottom, 201);
}

}  // namespace
