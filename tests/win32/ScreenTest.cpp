#include <gtest/gtest.h>

#include "app/ControlIds.h"
#include "support/StatusTexts.h"
#include "tests/win32/CaptionInk.h"
#include "tests/win32/RunningDialog.h"
#include "tests/win32/WindowQueries.h"

namespace {

// The frame and focus marks of a push button stay out of its caption's ink.
constexpr int kButtonMarginPx = 4;

// What a control shows once the display has it and it has stopped changing.
ScreenPixels SettledShot(HWND control, const ScreenPixels& unlike = {}) {
    ScreenPixels previous;
    ScreenPixels shot;
    WaitUntil([&] {
        previous = std::move(shot);
        shot = ScreenPixels::OfWindow(control);
        return !shot.pixels.empty() && shot == previous && !(shot == unlike);
    });
    return shot;
}

// Shows the caption on the bind button and reads its ink from the screen.
CaptionInk ButtonCaption(RunningDialog& shown, const std::string& caption,
                         const ScreenPixels& before, ScreenPixels& shot) {
    shown.dialog.SetDlgItemText(ids::kBindButton, caption);
    UpdateWindow(shown.Control(ids::kBindButton));
    shot = SettledShot(shown.Control(ids::kBindButton), before);
    return CaptionInk::Of(shot, kButtonMarginPx);
}

// Chinese captions are drawn as their glyphs, not as the boxes of a missing
// font: each caption has many different ink columns, and two captions of
// the same length look different. Characters no font has (private use) are
// the check's counter-test: they come out as boxes or nothing, alike.
TEST(Win32Screen, ChineseCaptionsShowAsGlyphs) {
    RunningDialog shown;
    ScreenPixels shot;
    const CaptionInk bind = ButtonCaption(shown, "绑定窗口", {}, shot);
    ASSERT_FALSE(shot.pixels.empty()) << "the screen cannot be read";
    const CaptionInk unbind = ButtonCaption(shown, "解除绑定", shot, shot);
    const CaptionInk missingA = ButtonCaption(shown, "\uE000\uE001\uE002\uE003", shot, shot);
    const CaptionInk missingB = ButtonCaption(shown, "\uE004\uE005\uE006\uE007", {}, shot);

    for (const CaptionInk* caption : {&bind, &unbind}) {
        EXPECT_GE(caption->distinctColumns, 12);
        EXPECT_GE(caption->inkPixels, 40);
    }
    EXPECT_GE(bind.DifferenceFrom(unbind), bind.inkPixels / 3);
    EXPECT_LT(missingA.distinctColumns, 12);
    EXPECT_EQ(missingA.DifferenceFrom(missingB), 0);
}

// The status line's text is red on a green band; past the text the control
// shows the dialog's own background.
TEST(Win32Screen, StatusLineShowsRedOnGreen) {
    RunningDialog shown;
    const HWND status = shown.Control(ids::kStatusLine);
    const ScreenPixels empty = SettledShot(status);
    ASSERT_FALSE(empty.pixels.empty()) << "the screen cannot be read";
    shown.dialog.SetDlgItemText(ids::kStatusLine, statustext::kScanning);
    UpdateWindow(status);
    const ScreenPixels shot = SettledShot(status, empty);

    int red = 0;
    int green = 0;
    for (const std::uint32_t pixel : shot.pixels) {
        if (pixel == 0xFF0000) ++red;
        if (pixel == 0x00FF00) ++green;
    }
    EXPECT_GE(red, 50);
    EXPECT_GE(green, 200);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const std::uint32_t faceRgb =
        (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    EXPECT_EQ(shot.At(shot.widthPx - 1, shot.heightPx / 2), faceRgb);
    EXPECT_EQ(shot.At(shot.widthPx - 1, 0), faceRgb);
}

}  // namespace
