// pixhound-target.exe, the window the demo and the tests aim at on Windows:
// it paints its pictures where its record says, records every click with
// the picture hit, in the lines the Linux target writes, and greys a picture
// out once clicked when asked.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "os/Utf8Path.h"
#include "os/win32/MouseInput.h"
#include "pxengine/win32/Win32ScreenBackend.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/PngWriter.h"
#include "tests/pxengine/TestImages.h"
#include "tests/win32/ChildProcess.h"
#include "tests/win32/PumpUntil.h"
#include "tests/win32/TargetRecordWait.h"
#include "tools/pixhound-target/DisabledLook.h"
#include "tools/pixhound-target/TargetRecord.h"

namespace {

using pxtarget::TargetRecord;
using win32test::WaitForRecord;

// A left click whose events each carry its point, as a hand's click does.
// A button event without one is made wherever Wine believes the pointer is,
// which right after a move was once still the place before it.
void ClickAt(int screenX, int screenY) {
    INPUT click[] = {os::win32::AbsoluteMoveInput(screenX, screenY),
                     os::win32::AbsoluteMoveInput(screenX, screenY, MOUSEEVENTF_LEFTDOWN),
                     os::win32::AbsoluteMoveInput(screenX, screenY, MOUSEEVENTF_LEFTUP)};
    ASSERT_EQ(SendInput(std::size(click), click, sizeof(INPUT)), std::size(click));
}

// The area's pixels, opaque, as a picture of the target's own compares.
pxengine::Image Captured(pxengine::win32::Win32ScreenBackend& backend,
                         const pxengine::ScreenArea& area) {
    pxengine::Image shot;
    EXPECT_TRUE(backend.Capture(area, shot)) << backend.LastError();
    for (std::uint32_t& pixel : shot.pixels) pixel |= 0xFF000000u;
    return shot;
}

TEST(Win32Target, PaintsItsPictureWhereItSaysAndRecordsClicksOnIt) {
    const auto backend = pxengine::win32::Win32ScreenBackend::Create();
    ASSERT_TRUE(backend);
    pxtest::TempFolder folder;
    const pxengine::Image picture = pxtest::Noise(40, 30, 11);
    // A Chinese name with a space, as the command line must carry it.
    const std::string file = folder.Write("图 甲.png", pxtest::WritePng(picture, false));
    const std::filesystem::path record = folder.Path() / "record.txt";
    win32test::ChildProcess target(PIXHOUND_TARGET_RELATIVE_PATH,
                                   {"--record", os::Utf8FromPath(record), "--size", "300x200",
                                    "--position", "200,150", file + "@50,40"});
    ASSERT_TRUE(target.Started());
    const auto shown =
        WaitForRecord(record, [](const TargetRecord& read) { return read.window != 0u; });
    ASSERT_TRUE(shown) << "the target did not come up";
    ASSERT_EQ(shown->pictures.size(), 1u);
    EXPECT_EQ(shown->pictures[0].file, file);
    EXPECT_EQ(shown->pictures[0].x, 50);
    EXPECT_EQ(shown->pictures[0].widthPx, 40);
    EXPECT_EQ(shown->widthPx, 300);
    const auto area = backend->ClientAreaOnScreen(shown->window);
    ASSERT_TRUE(area) << backend->LastError();
    EXPECT_EQ(area->x, shown->screenX);
    EXPECT_EQ(area->y, shown->screenY);

    // Every pixel of the picture is on screen where the record puts it.
    pxengine::Image captured;
    ASSERT_TRUE(backend->Capture({shown->screenX + 50, shown->screenY + 40, 40, 30}, captured))
        << backend->LastError();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(captured.At(x, y) & 0xFFFFFF, picture.At(x, y) & 0xFFFFFF) << x << "," << y;
        }
    }

    // A click on the picture and one beside it.
    for (const auto& [x, y] : {std::pair{50 + 7, 40 + 29}, std::pair{50 + 40, 40}}) {
        ASSERT_NO_FATAL_FAILURE(ClickAt(shown->screenX + x, shown->screenY + y));
    }
    const auto clicked =
        WaitForRecord(record, [](const TargetRecord& read) { return read.clicks.size() >= 2; });
    ASSERT_TRUE(clicked) << "the target recorded no two clicks";
    const TargetRecord::Click& hit = clicked->clicks[0];
    EXPECT_TRUE(hit.left);
    EXPECT_EQ(hit.windowX, 57);
    EXPECT_EQ(hit.windowY, 69);
    EXPECT_EQ(hit.screenX, shown->screenX + 57);
    EXPECT_EQ(hit.picture, 0);
    EXPECT_EQ(clicked->clicks[1].windowX, 90);
    EXPECT_EQ(clicked->clicks[1].picture, std::nullopt);
}

// With --grey-once-clicked the picture shows its disabled look, pixel for
// pixel, from its first click on; the one beside it keeps its own.
TEST(Win32Target, AGreyOnceClickedPictureShowsItsDisabledLookFromItsClickOn) {
    const auto backend = pxengine::win32::Win32ScreenBackend::Create();
    ASSERT_TRUE(backend);
    pxtest::TempFolder folder;
    const pxengine::Image greying = pxtest::Button(1);
    const pxengine::Image other = pxtest::Button(2);
    const std::string first = folder.Write("1.png", pxtest::WritePng(greying, false));
    const std::string second = folder.Write("2.png", pxtest::WritePng(other, false));
    const std::filesystem::path record = folder.Path() / "record.txt";
    win32test::ChildProcess target(
        PIXHOUND_TARGET_RELATIVE_PATH,
        {"--record", os::Utf8FromPath(record), "--size", "200x100", "--position", "200,150",
         "--grey-once-clicked", "0", first + "@20,30", second + "@80,30"});
    ASSERT_TRUE(target.Started());
    const auto shown =
        WaitForRecord(record, [](const TargetRecord& read) { return read.window != 0u; });
    ASSERT_TRUE(shown) << "the target did not come up";
    const pxengine::ScreenArea firstArea{shown->screenX + 20, shown->screenY + 30, 40, 16};
    const pxengine::ScreenArea secondArea{shown->screenX + 80, shown->screenY + 30, 40, 16};
    ASSERT_TRUE(win32test::PumpUntil([&] {
        return Captured(*backend, firstArea).pixels == greying.pixels;
    })) << "the first button is not on the screen as drawn";

    ASSERT_NO_FATAL_FAILURE(ClickAt(firstArea.x + 5, firstArea.y + 5));
    const auto greyed =
        WaitForRecord(record, [](const TargetRecord& read) { return read.greyed.has_value(); });
    ASSERT_TRUE(greyed) << "the target did not grey the button out";
    EXPECT_EQ(greyed->greyed->index, 0u);
    EXPECT_EQ(greyed->greyed->clicksBefore, 1u);
    const pxengine::Image disabled = DisabledLook(greying);
    EXPECT_TRUE(win32test::PumpUntil([&] {
        return Captured(*backend, firstArea).pixels == disabled.pixels;
    })) << "the greyed button does not show its disabled look";
    EXPECT_EQ(Captured(*backend, secondArea).pixels, other.pixels);
}

}  // namespace
