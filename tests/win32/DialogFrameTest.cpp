/*
 * Checks the frame of the running main dialog: its system menu, the look of its status line and
 * the icons it carries. Most tests start a dialog of their own and question it through window
 * handles and messages, so what they see is what Windows holds, not what the program meant to set.
 * The last test needs no dialog and reads the icon resource out of the running module.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/Resources.h"
#include "tests/win32/RunningDialog.h"
#include "tests/win32/WindowQueries.h"
#include "ui/win32/OwnedHandle.h"
#include "ui/win32/WideText.h"

namespace {

using ui::win32::ToUtf8;

// Finds the item by position. The buffer starts zeroed, so an item without text gives an empty
// string, and a caption is cut at 127 characters.
std::string MenuText(HMENU menu, int position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, static_cast<int>(std::size(text)),
                   MF_BYPOSITION);
    return ToUtf8(text);
}

TEST(Win32DialogFrame, SystemMenuEndsWithSeparatorAndAboutItem) {
    RunningDialog shown;
    // FALSE asks for the window's own copy of the menu; TRUE would throw its added items away and
    // reset it.
    const HMENU menu = GetSystemMenu(shown.hwnd, FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    // Positions count from zero, so the two checks below need at least two items: of 9, they look
    // at positions 7 and 8.
    ASSERT_GE(count, 2);
    EXPECT_TRUE(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), IDM_ABOUTBOX);
    EXPECT_EQ(MenuText(menu, count - 1), "关于 pixhound(&A)...");
}

TEST(Win32DialogFrame, OtherSystemCommandsGetTheDefaultHandling) {
    RunningDialog shown;
    SendMessageW(shown.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(shown.hwnd) != FALSE; }));
    SendMessageW(shown.hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(shown.hwnd) == FALSE; }));
    // Neither command may have opened the About box, and the dialog must still be running.
    EXPECT_EQ(shown.dialog.aboutResult, 0);
    EXPECT_FALSE(shown.WaitForResult(0));
}

TEST(Win32DialogFrame, StatusLineHasItsFontAndRedOnGreen) {
    RunningDialog shown;
    const HWND status = shown.Control(ids::kStatusLine);
    LOGFONTW font = {};
    // A control still on the system font answers WM_GETFONT with null, for which GetObjectW
    // returns 0, so the test stops here.
    ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(status, WM_GETFONT, 0, 0)),
                           sizeof font, &font));
    EXPECT_EQ(ToUtf8(font.lfFaceName), "宋体");
    // A positive height is that of the character cell; a negative one would mean the character
    // height alone.
    EXPECT_EQ(font.lfHeight, 20);
    EXPECT_EQ(font.lfWidth, 10);
    EXPECT_EQ(font.lfWeight, FW_THIN);
    EXPECT_EQ(font.lfCharSet, ANSI_CHARSET);
    EXPECT_EQ(font.lfPitchAndFamily, FF_SWISS);

    struct Painted {
        HBRUSH brush;
        COLORREF text;
        COLORREF background;
    };
    // Asks the dialog for colours as a static control does before it paints. The answer lies
    // partly in the returned brush and partly in the device context, so the colours are read
    // before the context is deleted.
    const auto paint = [&](HWND control) {
        const HDC dc = CreateCompatibleDC(nullptr);
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(shown.hwnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(control)));
        const Painted painted{brush, GetTextColor(dc), GetBkColor(dc)};
        DeleteDC(dc);
        return painted;
    };
    const std::vector<HWND> controls = Children(shown.hwnd);
    const auto label = std::find_if(controls.begin(), controls.end(),
                                    [](HWND control) { return TextOf(control) == "左上X1"; });
    ASSERT_NE(label, controls.end());
    const Painted statusLine = paint(status);
    const Painted labelX1 = paint(*label);
    EXPECT_EQ(statusLine.text, RGB(255, 0, 0));
    EXPECT_EQ(statusLine.background, RGB(0, 255, 0));
    // An ordinary label goes through the same message, so this shows that the colours are meant
    // for the status line alone.
    EXPECT_NE(labelX1.text, RGB(255, 0, 0));
    EXPECT_NE(labelX1.background, RGB(0, 255, 0));
    // Outside its text the status line keeps the dialog's background.
    EXPECT_NE(statusLine.brush, nullptr);
    EXPECT_EQ(statusLine.brush, labelX1.brush);
}

TEST(Win32DialogFrame, WindowCarriesIcon128InBothSizes) {
    RunningDialog shown;
    // Each icon slot is paired with the system metric for its width, so the expected sizes follow
    // the display's settings.
    for (const auto& [which, metric] :
         {std::pair{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(shown.hwnd, WM_GETICON, which, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap = {};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(metric));
        // GetIconInfo makes new bitmaps that the caller must delete; the icon itself stays with
        // the window.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

// Icon 128 holds every size the Linux build draws, as pictures Windows can
// read: each size is found in the resource and loads at exactly that size.
TEST(Win32DialogFrame, Icon128ResourceHoldsEverySize) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(IDR_MAINFRAME), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    auto* directory = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
    for (const int sizePx : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(sizePx);
        // This picks the closest picture in the group, so a missing size still yields an id; only
        // the width and height checks below show the difference.
        const int id =
            LookupIconIdFromDirectoryEx(directory, TRUE, sizePx, sizePx, LR_DEFAULTCOLOR);
        const HRSRC picture = FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON);
        ASSERT_NE(picture, nullptr);
        // Zero for both sizes, without LR_DEFAULTSIZE, keeps the picture's own size. A wanted 24
        // served by a 32 picture would thus load as 32 and fail.
        const ui::win32::OwnedIcon icon(CreateIconFromResourceEx(
            static_cast<BYTE*>(LockResource(LoadResource(module, picture))),
            SizeofResource(module, picture), TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        BITMAP bitmap = {};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, sizePx);
        EXPECT_EQ(bitmap.bmHeight, sizePx);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

}  // namespace
