// pixhound's dialog with the real Win32 desktop and engine against
// pixhound-target.exe --hover, whose pictures light up under the pointer as
// real buttons do: the scan presses only the button the user cut, and never
// a window of ours over the bound one; and against a button that greys out
// once pressed, whose look-alikes only the note pixhound-grab.exe wrote
// beside its picture keeps the scan from.

// The Windows API first, and its CreateDesktop macro undone, which would
// rename the desktop factory.
#include "support/StatusTexts.h"
#include "ui/win32/Win32Api.h"
#undef CreateDesktop

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "os/ExecutablePath.h"
#include "os/Utf8Path.h"
#include "os/win32/WindowHandle.h"
#include "platform/DesktopFactory.h"
#include "pxengine/EngineFactory.h"
#include "pxengine/PictureFile.h"
#include "pxengine/win32/Win32ScreenBackend.h"
#include "runs/ScanLogLines.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "tests/dialog_x11/ControlPictures.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/TestImages.h"
#include "tests/win32/ChildProcess.h"
#include "tests/win32/PumpUntil.h"
#include "tests/win32/ShownPixhound.h"
#include "tests/win32/TargetRecordWait.h"
#include "tools/pixhound-target/HoverLook.h"
#include "tools/pixhound-target/TargetRecord.h"

namespace {

using pxtarget::TargetRecord;

// The bind's waits (1900 + 1500 ms) run this many times faster.
constexpr int kWaitSpeedUp = 10;
constexpr int kTargetWidthPx = 400;
constexpr int kTargetHeightPx = 300;
// Away from every control the tests show: where the user's pointer rests.
constexpr int kRestX = 20;
constexpr int kRestY = 250;
// The test's own click, marking the end of the runs' clicks.
constexpr int kMarkerX = kTargetWidthPx - 5;
constexpr int kMarkerY = kTargetHeightPx - 5;
// How long a click that should not come gets to arrive all the same.
constexpr int kStrayClickWaitMs = 300;

using Place = dialogx11::ControlPlace;
// Where the target shows task one's first picture, clear of the rest place.
constexpr Place kFirstPicturePlace{60, 60};

void WriteBmp(const std::filesystem::path& file, const pxengine::Image& picture) {
    const std::vector<std::uint8_t> bytes = pxtest::WriteBmp(picture, pxtest::BmpFormat{});
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out) << "cannot write " << file.string();
}

// A pixhound-target.exe of the test's own and what its record says.
class Target {
public:
    Target(const std::filesystem::path& record, Place screen, int widthPx, int heightPx,
           const std::vector<std::string>& arguments)
        : m_record(record), m_process(PIXHOUND_TARGET_RELATIVE_PATH, [&] {
              std::vector<std::string> all = {
                  "--record",   os::Utf8FromPath(record),
                  "--size",     std::to_string(widthPx) + "x" + std::to_string(heightPx),
                  "--position", std::to_string(screen.x) + "," + std::to_string(screen.y)};
              all.insert(all.end(), arguments.begin(), arguments.end());
              return all;
          }()) {
        const auto shown = win32test::WaitForRecord(
            record, [](const TargetRecord& read) { return read.window != 0u; });
        if (shown) m_shown = *shown;
    }

    bool Shown() const { return m_shown.window != 0; }
    std::uint32_t Window() const { return m_shown.window; }
    // Where the client area is now: a window manager may have moved the
    // window since it was first shown.
    Place Origin() const {
        POINT origin{0, 0};
        ClientToScreen(os::win32::WindowFromId(m_shown.window), &origin);
        return {origin.x, origin.y};
    }
    TargetRecord Read() const { return pxtarget::ReadTargetRecord(m_record); }
    std::vector<int> ClickedPictures() const {
        std::vector<int> pictures;
        for (const TargetRecord::Click& click : Read().clicks) {
            if (click.left) pictures.push_back(click.picture.value_or(-1));
        }
        return pictures;
    }

private:
    std::filesystem::path m_record;
    win32test::ChildProcess m_process;
    TargetRecord m_shown;
};

class RealControlsWin32 : public testing::Test {
protected:
    void SetUp() override {
        hand = pxengine::win32::Win32ScreenBackend::Create();
        ASSERT_NE(hand, nullptr);
        desktop = platform::CreateDesktop();
        shown =
            std::make_unique<win32test::ShownPixhound>(*desktop, pxengine::CreateAutomationEngine);
        ASSERT_NE(shown->hwnd, nullptr);
        // The dialog in the top-left corner and the target right of it: the
        // screen has no room for the target beside the dialog centred.
        ASSERT_TRUE(SetWindowPos(shown->hwnd, nullptr, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
        RECT dialog{};
        ASSERT_TRUE(win32test::PumpUntil([&] {
            GetWindowRect(shown->hwnd, &dialog);
            return dialog.left == 0 && dialog.top == 0;
        })) << "the dialog did not move to the corner";
        targetPlace = {dialog.right + 40, 40};
        // The task folder is shared by every test of this program.
        RemoveNote();
    }

    void TearDown() override {
        shown.reset();
        target.reset();
        RemoveNote();
    }

    // Writes the pictures to the working folder and shows them at their
    // places, with the target's options: lit up under the pointer unless
    // told otherwise.
    void ShowControls(const std::vector<pxengine::Image>& pictures,
                      const std::vector<Place>& places,
                      std::vector<std::string> arguments = {"--hover"}) {
        for (std::size_t index = 0; index < pictures.size(); ++index) {
            const auto file =
                shown->workingDir.Path() / ("control" + std::to_string(index) + ".bmp");
            ASSERT_NO_FATAL_FAILURE(WriteBmp(file, pictures[index]));
            arguments.push_back(os::Utf8FromPath(file) + "@" + std::to_string(places[index].x) +
                                "," + std::to_string(places[index].y));
        }
        target = std::make_unique<Target>(shown->workingDir.Path() / "record.txt", targetPlace,
                                          kTargetWidthPx, kTargetHeightPx, arguments);
        ASSERT_TRUE(target->Shown()) << "pixhound-target.exe did not come up";
        // Wholly on the screen, clear of the dialog, where it was put.
        const Place origin = target->Origin();
        ASSERT_EQ(std::make_pair(origin.x, origin.y),
                  std::make_pair(target->Read().screenX, target->Read().screenY));
        const auto screen = hand->ScreenBounds();
        ASSERT_TRUE(screen);
        ASSERT_LE(origin.x + kTargetWidthPx, screen->x + screen->width);
        ASSERT_LE(origin.y + kTargetHeightPx, screen->y + screen->height);
    }

    void PointAtTarget(int x, int y) {
        ASSERT_TRUE(hand->MovePointer(target->Origin().x + x, target->Origin().y + y))
            << hand->LastError();
    }

    pxengine::Image CaptureOfTarget(Place place, int widthPx, int heightPx) {
        pxengine::Image shot;
        EXPECT_TRUE(hand->Capture(
            {target->Origin().x + place.x, target->Origin().y + place.y, widthPx, heightPx}, shot))
            << hand->LastError();
        for (std::uint32_t& pixel : shot.pixels) pixel |= 0xFF000000u;
        return shot;
    }

    // A file of task one's pictures, beside the test program where the
    // dialog looks for them; the folder is made when missing.
    static std::filesystem::path TaskFile(const std::string& utf8Name) {
        const std::filesystem::path folder =
            os::PathFromUtf8(os::ExecutablePath()).parent_path() / "pictures1";
        std::filesystem::create_directories(folder);
        return folder / os::PathFromUtf8(utf8Name);
    }

    static void WriteFirstPicture(const pxengine::Image& picture) {
        WriteBmp(TaskFile("图1.bmp"), picture);
    }

    static std::filesystem::path NotePath() { return TaskFile("图1.bmp.txt"); }
    static void RemoveNote() {
        std::error_code ignored;
        std::filesystem::remove(NotePath(), ignored);
    }

    // Cuts task one's first picture from the target's client area with
    // pixhound-grab.exe, which writes its note beside it; `said` is what
    // the grab printed.
    void GrabFirstPicture(Place place, int widthPx, int heightPx, std::string& said) {
        const std::filesystem::path report = shown->workingDir.Path() / "grab.txt";
        win32test::ChildProcess grab(
            PIXHOUND_GRAB_RELATIVE_PATH,
            {"--window", std::to_string(target->Window()), "--rect",
             std::to_string(place.x) + "," + std::to_string(place.y) + "," +
                 std::to_string(widthPx) + "," + std::to_string(heightPx),
             os::Utf8FromPath(TaskFile("图1.bmp"))},
            report);
        const std::optional<DWORD> exitCode = grab.WaitForExit(30000);
        said = shown->workingDir.ReadFile("grab.txt");
        ASSERT_EQ(exitCode, 0u) << said;
        ASSERT_TRUE(std::filesystem::exists(NotePath())) << said;
    }

    // The user's cut: the control as the screen shows it, the pointer away,
    // with pixhound-grab.exe. Its note matters: a pass can capture the control in a
    // passing look (lit up still, the program not yet having drawn it again
    // since the pointer left, or drawn halfway), and at the plain similarity
    // that pass would take a look-alike for it.
    pxengine::Image CutAsFirstPicture(Place place, int widthPx, int heightPx) {
        PointAtTarget(kRestX, kRestY);
        pxengine::Image cut;
        EXPECT_TRUE(win32test::PumpUntil([&] {
            cut = CaptureOfTarget(place, widthPx, heightPx);
            return std::ranges::find(cut.pixels, kHoverTint) == cut.pixels.end();
        }));
        std::string said;
        EXPECT_NO_FATAL_FAILURE(GrabFirstPicture(place, widthPx, heightPx, said));
        const pxengine::PictureResult saved =
            pxengine::LoadPictureFile(os::Utf8FromPath(TaskFile("图1.bmp")));
        EXPECT_TRUE(saved.picture && saved.picture->pixels == cut.pixels)
            << "pixhound-grab.exe saved another cut than the screen shows: " << said;
        return cut;
    }

    void Bind() {
        ASSERT_NO_FATAL_FAILURE(BindAt({target->Origin().x + kRestX, target->Origin().y + kRestY},
                                       os::win32::WindowFromId(target->Window())));
    }

    // The bind with the pointer at a screen point over `window`.
    void BindAt(Place screen, HWND window) {
        ASSERT_TRUE(hand->MovePointer(screen.x, screen.y)) << hand->LastError();
        support::ScopedDelaySpeedUp speedUp(kWaitSpeedUp);
        const std::size_t before = shown->RunLog().size();
        shown->Click(ids::kBindButton);
        ASSERT_TRUE(win32test::PumpUntil([&] { return shown->RunLog().size() >= before + 2; }))
            << "the bind did not end";
        ASSERT_EQ(os::win32::WindowFromId(static_cast<std::uint32_t>(shown->dialog.BoundWindow())),
                  window);
    }

    void StartScan(bool debug = false) {
        shown->Tick(kSlots[0].imageCheck);
        if (debug) shown->Tick(ids::kDebugCheck);
        shown->Click(ids::kStartButton);
    }

    bool ClicksArrived(std::size_t count) {
        return win32test::PumpUntil([&] { return target->ClickedPictures().size() >= count; });
    }

    // Stops the runs; then their clicks, those before a marker click of the
    // test's own, after which none may come.
    std::vector<TargetRecord::Click> StopAndSettleClicks() {
        shown->Click(ids::kStopButton);
        EXPECT_TRUE(win32test::PumpUntil([&] { return shown->RunEnded(); }))
            << "a worker did not end after Stop";
        const auto isMarker = [](const TargetRecord::Click& click) {
            return click.left && click.windowX == kMarkerX && click.windowY == kMarkerY;
        };
        PointAtTarget(kMarkerX, kMarkerY);
        EXPECT_TRUE(hand->ClickLeft());
        EXPECT_TRUE(win32test::PumpUntil([&] {
            return std::ranges::any_of(target->Read().clicks, isMarker);
        })) << "the marker click did not arrive";
        win32test::PumpUntil([] { return false; }, kStrayClickWaitMs);
        std::vector<TargetRecord::Click> clicks = target->Read().clicks;
        const auto marker = std::ranges::find_if(clicks, isMarker);
        EXPECT_EQ(std::distance(marker, clicks.end()), 1)
            << "clicks arrived after the runs had ended";
        clicks.erase(marker, clicks.end());
        std::erase_if(clicks, [](const TargetRecord::Click& click) { return !click.left; });
        return clicks;
    }

    // The pictures the runs' clicks hit.
    std::vector<int> StopAndSettle() {
        std::vector<int> pictures;
        for (const TargetRecord::Click& click : StopAndSettleClicks()) {
            pictures.push_back(click.picture.value_or(-1));
        }
        return pictures;
    }

    // The target shows one picture, which is task one's first picture.
    void ShowFirstPicture() {
        const pxengine::Image picture = pxtest::Noise(120, 80, 5);
        ASSERT_NO_FATAL_FAILURE(ShowControls({picture}, {kFirstPicturePlace}));
        WriteFirstPicture(picture);
    }

    std::string BoundTargetLine() const {
        return std::string(logtext::kBoundWindow) + "pixhound-target " +
               std::to_string(kTargetWidthPx) + "×" + std::to_string(kTargetHeightPx);
    }

    std::unique_ptr<pxengine::win32::Win32ScreenBackend> hand;
    std::unique_ptr<platform::Desktop> desktop;
    std::unique_ptr<win32test::ShownPixhound> shown;
    std::unique_ptr<Target> target;
    Place targetPlace;
};

// A row of look-alike buttons; the user cut the second. Left on its button,
// the pointer would light it up and the next pass would press a look-alike.
TEST_F(RealControlsWin32, ScanPressesTheCutButtonAgainAndAgainNeverALookAlike) {
    constexpr int kButtons = 4;
    constexpr int kCut = 1;
    const std::vector<pxengine::Image> buttons = dialogx11::PushButtonRow(kButtons);
    const std::vector<Place> places =
        dialogx11::ControlPlaces(kButtons, {20, 40}, {dialogx11::kPushButtonWidthPx + 12, 0});
    ASSERT_NO_FATAL_FAILURE(ShowControls(buttons, places));
    const pxengine::Image cut = CutAsFirstPicture(places[kCut], dialogx11::kPushButtonWidthPx,
                                                  dialogx11::kPushButtonHeightPx);
    ASSERT_EQ(cut.pixels, buttons[kCut].pixels) << "the screen does not show the button as drawn";
    PointAtTarget(places[kCut].x + 5, places[kCut].y + 5);
    pxengine::Image lit;
    ASSERT_TRUE(win32test::PumpUntil([&] {
        lit = CaptureOfTarget(places[kCut], dialogx11::kPushButtonWidthPx,
                              dialogx11::kPushButtonHeightPx);
        return lit.pixels != cut.pixels;
    })) << "the button does not light up under the pointer";
    EXPECT_LT(dialogx11::EqualShare(cut, lit), 0.7);

    ASSERT_NO_FATAL_FAILURE(Bind());
    StartScan();
    ASSERT_TRUE(ClicksArrived(10))
        << "the scan pressed " << target->ClickedPictures().size() << " times";
    const std::vector<int> pressed = StopAndSettle();
    EXPECT_GE(pressed.size(), 10u);
    EXPECT_TRUE(std::ranges::all_of(pressed, [](int picture) { return picture == kCut; }))
        << testing::PrintToString(pressed);
}

// A row of four buttons of one size and style whose labels differ, and a
// noise patch that task one's second picture shows, found and clicked in
// every pass so that its clicks count the passes. The user cuts the first
// button with pixhound-grab.exe, which writes the picture's note beside it;
// the target greys that button out once the scan has pressed it, and the
// scan goes on.
class LookAlikeButtonsWin32 : public RealControlsWin32 {
protected:
    static constexpr int kButtons = 4;
    static constexpr int kPatch = kButtons;  // the patch's index in the target
    static constexpr Place kPatchPlace{300, 150};
    static constexpr Place kFirstButton{20, 40};
    // Passes that found the patch after the greying: a pass or two may still
    // have captured the button before it was greyed on the screen.
    static constexpr int kPassesAfterGreying = 4;

    void SetUp() override {
        RealControlsWin32::SetUp();
        if (HasFatalFailure()) return;
        std::vector<pxengine::Image> pictures;
        std::vector<Place> places = dialogx11::ControlPlaces(kButtons, kFirstButton, {52, 0});
        for (int label = 1; label <= kButtons; ++label) {
            pictures.push_back(pxtest::Button(static_cast<std::uint32_t>(label)));
        }
        pictures.push_back(m_patch);
        places.push_back(kPatchPlace);
        ASSERT_NO_FATAL_FAILURE(ShowControls(pictures, places, {"--grey-once-clicked", "0"}));
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove(TaskFile("图2.bmp"), ignored);
        RealControlsWin32::TearDown();
    }

    // The user's cut of the first button from the target's client area.
    void CutFirstButton() {
        std::string said;
        ASSERT_NO_FATAL_FAILURE(GrabFirstPicture(kFirstButton, 40, 16, said));
        ASSERT_NE(said.find("3 look-alike places"), std::string::npos) << said;
    }

    // Binds the target, ticks task one's first two pictures and starts.
    void StartScanWithThePatch() {
        ASSERT_NO_FATAL_FAILURE(WriteBmp(TaskFile("图2.bmp"), m_patch));
        ASSERT_NO_FATAL_FAILURE(Bind());
        shown->Tick(kSlots[1].imageCheck);
        StartScan();
    }

    // The pictures the runs' clicks hit once the first button had greyed
    // out, when kPassesAfterGreying passes have clicked the patch since.
    std::vector<int> PressedAfterGreying() {
        std::size_t leftBefore = 0;
        const auto passesSince = [&] {
            const TargetRecord read = target->Read();
            if (!read.greyed) return 0;
            const auto before =
                read.clicks.begin() + static_cast<std::ptrdiff_t>(read.greyed->clicksBefore);
            leftBefore = static_cast<std::size_t>(std::count_if(
                read.clicks.begin(), before, [](const auto& click) { return click.left; }));
            return static_cast<int>(std::count_if(before, read.clicks.end(), [](const auto& c) {
                return c.left && c.picture == kPatch;
            }));
        };
        EXPECT_TRUE(win32test::PumpUntil([&] { return passesSince() >= kPassesAfterGreying; }))
            << "the patch was clicked " << passesSince() << " times after the greying; clicks: "
            << testing::PrintToString(target->ClickedPictures());
        std::vector<int> pressed = StopAndSettle();
        pressed.erase(pressed.begin(), pressed.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(leftBefore, pressed.size())));
        return pressed;
    }

    static std::size_t OtherButtons(const std::vector<int>& pressed) {
        return static_cast<std::size_t>(std::ranges::count_if(
            pressed, [](int picture) { return picture > 0 && picture < kButtons; }));
    }

    const pxengine::Image m_patch = pxtest::Noise(20, 14, 77);
};

TEST_F(LookAlikeButtonsWin32, WithTheNoteNoOtherButtonIsEverPressed) {
    ASSERT_NO_FATAL_FAILURE(CutFirstButton());
    ASSERT_NO_FATAL_FAILURE(StartScanWithThePatch());
    const std::vector<int> pressed = PressedAfterGreying();
    EXPECT_EQ(OtherButtons(target->ClickedPictures()), 0u)
        << testing::PrintToString(target->ClickedPictures());
    EXPECT_GE(std::ranges::count(pressed, kPatch), kPassesAfterGreying);
    // The greyed button is no longer taken for the cut one: the first pass
    // after the greying alone may have captured it before.
    EXPECT_LE(std::ranges::count(pressed, 0), 1) << testing::PrintToString(pressed);
    EXPECT_EQ(std::ranges::count(shown->RunLog(),
                                 *LookAlikesLine("图1.bmp", pxengine::PlaceCount{kButtons})),
              0);
}

TEST_F(LookAlikeButtonsWin32, WithoutTheNoteStartNamesTheLookAlikesWhichTheScanThenPresses) {
    ASSERT_NO_FATAL_FAILURE(CutFirstButton());
    RemoveNote();
    ASSERT_NO_FATAL_FAILURE(StartScanWithThePatch());
    const std::vector<int> pressed = PressedAfterGreying();
    EXPECT_EQ(std::ranges::count(shown->RunLog(),
                                 *LookAlikesLine("图1.bmp", pxengine::PlaceCount{kButtons})),
              1)
        << testing::PrintToString(shown->RunLog());
    // Of the passes after the greying, those that captured it took a
    // look-alike for the button.
    EXPECT_GE(OtherButtons(pressed), 2u) << testing::PrintToString(pressed);
}

// Checkbox rows packed at their own height: a click square larger than a
// row would reach into the row below.
TEST_F(RealControlsWin32, ScanOnOneCheckboxRowNeverClicksAnother) {
    constexpr int kRows = 6;
    constexpr int kCut = 2;
    const std::vector<Place> places =
        dialogx11::ControlPlaces(kRows, {30, 60}, {0, dialogx11::kCheckboxRowHeightPx});
    ASSERT_NO_FATAL_FAILURE(ShowControls(dialogx11::CheckboxColumn(kRows), places));
    CutAsFirstPicture(places[kCut], dialogx11::kCheckboxRowWidthPx,
                      dialogx11::kCheckboxRowHeightPx);
    ASSERT_NO_FATAL_FAILURE(Bind());
    StartScan();
    ASSERT_TRUE(ClicksArrived(8)) << "the scan clicked " << target->ClickedPictures().size()
                                  << " times";
    const std::vector<int> pressed = StopAndSettle();
    EXPECT_GE(pressed.size(), 8u);
    EXPECT_TRUE(std::ranges::all_of(pressed, [](int picture) { return picture == kCut; }))
        << testing::PrintToString(pressed);
}

// Another window of ours over the bound one, right where the hit is clicked.
TEST_F(RealControlsWin32, ACoveredHitIsNotClickedAndTheLogSaysSoOnce) {
    // Large enough to be found with the cover over its corner: a window
    // with a caption is wider than its client area asks, and its frame
    // covers more of the picture.
    const pxengine::Image picture = pxtest::Noise(300, 160, 11);
    constexpr Place kPlace{40, 100};
    ASSERT_NO_FATAL_FAILURE(ShowControls({picture}, {kPlace}));
    WriteFirstPicture(picture);
    ASSERT_NO_FATAL_FAILURE(Bind());

    // The cover's client area over the square the hit is clicked in; its
    // frame puts it off by the frame's size, which the second try takes off.
    constexpr int kCoverPx = 32;
    const Place wanted{target->Origin().x + kPlace.x - 3, target->Origin().y + kPlace.y - 3};
    std::unique_ptr<Target> cover;
    Place ask = wanted;
    for (int attempt = 0; attempt < 2; ++attempt) {
        cover.reset();
        cover = std::make_unique<Target>(
            shown->workingDir.Path() / ("cover" + std::to_string(attempt) + ".txt"), ask, kCoverPx,
            kCoverPx, std::vector<std::string>{});
        ASSERT_TRUE(cover->Shown()) << "the cover did not come up";
        ask = {ask.x + wanted.x - cover->Origin().x, ask.y + wanted.y - cover->Origin().y};
        if (cover->Origin().x == wanted.x && cover->Origin().y == wanted.y) break;
    }
    ASSERT_EQ(std::make_pair(cover->Origin().x, cover->Origin().y),
              std::make_pair(wanted.x, wanted.y));

    StartScan(/*debug=*/true);
    const auto found = [&] {
        return std::ranges::count(shown->RunLog(), HitLine("图1.bmp", kPlace.x, kPlace.y));
    };
    ASSERT_TRUE(win32test::PumpUntil([&] { return found() >= 5; }))
        << "the scan found the picture " << found() << " times";
    EXPECT_EQ(StopAndSettle(), std::vector<int>{});
    EXPECT_EQ(cover->ClickedPictures(), std::vector<int>{});
    const std::string covered =
        std::string("图1.bmp") + logtext::kProblemSeparator + logtext::kHitCovered;
    EXPECT_EQ(std::ranges::count(shown->RunLog(), covered), 1)
        << testing::PrintToString(shown->RunLog());
    EXPECT_EQ(std::ranges::count(shown->DebugLog(), covered), 1);
}

// Wine's own notepad, a program nobody here wrote: its Find dialog's "Up"
// radio button cut from a capture, beside "Down" that looks alike.
TEST_F(RealControlsWin32, AScanForTheUpRadioButtonOfNotepadsFindNeverSelectsDown) {
    win32test::ChildProcess notepad("C:\\windows\\system32\\notepad.exe", {});
    ASSERT_TRUE(notepad.Started());
    HWND editor = nullptr;
    ASSERT_TRUE(win32test::PumpUntil([&] {
        editor = FindWindowW(L"Notepad", nullptr);
        return editor != nullptr && IsWindowVisible(editor);
    })) << "notepad did not come up";
    // Ctrl+F, as the user opens it, while notepad has the keyboard.
    SetForegroundWindow(editor);
    ASSERT_TRUE(win32test::PumpUntil([&] { return GetForegroundWindow() == editor; }));
    INPUT keys[4] = {};
    for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = 'F';
    keys[2].ki.wVk = 'F';
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(4, keys, sizeof(INPUT)), 4u);
    HWND find = nullptr;
    ASSERT_TRUE(win32test::PumpUntil([&] {
        find = FindWindowW(L"#32770", L"Find");
        return find != nullptr && IsWindowVisible(find);
    })) << "the Find dialog did not come up";
    // Clear of pixhound's dialog, where the target would stand.
    SetWindowPos(find, HWND_TOP, targetPlace.x, targetPlace.y, 0, 0, SWP_NOSIZE);
    const HWND up = GetDlgItem(find, 0x420);    // rad1
    const HWND down = GetDlgItem(find, 0x421);  // rad2
    ASSERT_TRUE(up != nullptr && down != nullptr) << "the Find dialog has no Up and Down";
    ASSERT_EQ(SendMessageW(down, BM_GETCHECK, 0, 0), BST_CHECKED);
    RECT upRect{};
    RECT findRect{};
    ASSERT_TRUE(win32test::PumpUntil([&] {
        GetWindowRect(find, &findRect);
        return findRect.left == targetPlace.x && findRect.top == targetPlace.y;
    })) << "the Find dialog did not move";
    GetWindowRect(up, &upRect);
    // The pointer away from the controls, on the dialog's own face.
    const Place rest{findRect.left + 8, findRect.bottom - 8};
    ASSERT_TRUE(hand->MovePointer(rest.x, rest.y));
    pxengine::Image cut;
    // Once the dialog has painted the button: its circle and its label on
    // the dialog's face, not the face alone.
    ASSERT_TRUE(win32test::PumpUntil([&] {
        return hand->Capture({upRect.left, upRect.top, upRect.right - upRect.left,
                              upRect.bottom - upRect.top},
                             cut) &&
               std::ranges::count(cut.pixels, cut.pixels.front()) * 10 <
                   static_cast<std::ptrdiff_t>(cut.pixels.size()) * 9;
    })) << "the Find dialog does not show its Up button";
    for (std::uint32_t& pixel : cut.pixels) pixel |= 0xFF000000u;
    WriteFirstPicture(cut);

    ASSERT_NO_FATAL_FAILURE(BindAt(rest, find));
    StartScan(/*debug=*/true);
    // Down starts selected; once Up is, Down must not be again.
    bool upSelected = false;
    bool downSelectedAgain = false;
    const auto passes = [&] {
        const bool downNow = SendMessageW(down, BM_GETCHECK, 0, 0) == BST_CHECKED;
        downSelectedAgain = downSelectedAgain || (upSelected && downNow);
        upSelected = upSelected || SendMessageW(up, BM_GETCHECK, 0, 0) == BST_CHECKED;
        return std::ranges::count(shown->DebugLog(),
                                  std::string(logtext::kPictureFound) + "图1.bmp") >= 5;
    };
    ASSERT_TRUE(win32test::PumpUntil(passes)) << "the scan did not find Up five times; run log:"
                                              << testing::PrintToString(shown->RunLog());
    shown->Click(ids::kStopButton);
    EXPECT_TRUE(win32test::PumpUntil([&] { return shown->RunEnded(); }));
    EXPECT_EQ(SendMessageW(up, BM_GETCHECK, 0, 0), BST_CHECKED) << "Up was not selected";
    EXPECT_FALSE(downSelectedAgain) << "Down was selected again";
    EXPECT_EQ(SendMessageW(down, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    PostMessageW(find, WM_CLOSE, 0, 0);
}

// Calibration writes the point the click run clicks: in the bound window's
// client area, or on the screen with none bound.
class CalibrationWin32 : public RealControlsWin32, public testing::WithParamInterface<bool> {};

TEST_P(CalibrationWin32, TheClickRunClicksTheCalibratedSpot) {
    const bool bound = GetParam();
    ASSERT_NO_FATAL_FAILURE(ShowControls({}, {}));
    if (bound) {
        ASSERT_NO_FATAL_FAILURE(Bind());
    }
    constexpr Place kSpot{123, 87};
    PointAtTarget(kSpot.x, kSpot.y);
    {
        support::ScopedDelaySpeedUp speedUp(kWaitSpeedUp);
        const std::size_t before = shown->RunLog().size();
        shown->Click(ids::kCalibrateButton);
        ASSERT_TRUE(win32test::PumpUntil([&] { return shown->RunLog().size() >= before + 2; }))
            << "the calibration did not end";
    }
    const Place origin = bound ? Place{0, 0} : target->Origin();
    wchar_t text[32] = {};
    GetWindowTextW(shown->Control(ids::kClickXEdit), text, 32);
    EXPECT_EQ(std::wstring(text), std::to_wstring(origin.x + kSpot.x));
    GetWindowTextW(shown->Control(ids::kClickYEdit), text, 32);
    EXPECT_EQ(std::wstring(text), std::to_wstring(origin.y + kSpot.y));

    PointAtTarget(kRestX, kRestY);
    shown->StartClickRun(30);
    ASSERT_TRUE(ClicksArrived(3)) << "the click run clicked " << target->ClickedPictures().size()
                                  << " times";
    const std::vector<TargetRecord::Click> clicks = StopAndSettleClicks();
    EXPECT_GE(clicks.size(), 3u);
    for (const TargetRecord::Click& click : clicks) {
        EXPECT_LE(std::abs(click.windowX - kSpot.x), 1) << click.windowX << "," << click.windowY;
        EXPECT_LE(std::abs(click.windowY - kSpot.y), 1) << click.windowX << "," << click.windowY;
    }
}

INSTANTIATE_TEST_SUITE_P(BoundAndUnbound, CalibrationWin32, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "Bound" : "Unbound";
                         });

TEST_F(RealControlsWin32, AfterUnbindABindAgainMakesTheScanClick) {
    ASSERT_NO_FATAL_FAILURE(ShowFirstPicture());
    ASSERT_NO_FATAL_FAILURE(Bind());
    shown->Click(ids::kUnbindButton);
    ASSERT_TRUE(win32test::PumpUntil([&] {
        return shown->dialog.GetDlgItemText(ids::kStatusLine) == statustext::kUnbound;
    })) << "the unbind did not end";
    ASSERT_NO_FATAL_FAILURE(Bind());
    StartScan();
    ASSERT_TRUE(ClicksArrived(3)) << "the scan clicked " << target->ClickedPictures().size()
                                  << " times";
    const std::vector<int> pressed = StopAndSettle();
    EXPECT_TRUE(std::ranges::all_of(pressed, [](int picture) { return picture == 0; }))
        << testing::PrintToString(pressed);
    EXPECT_EQ(shown->RunLog(),
              (std::vector<std::string>{logtext::kBindDone, BoundTargetLine(), logtext::kBindDone,
                                        BoundTargetLine(), logtext::kScanStarted}));
}

TEST_F(RealControlsWin32, AStartWithNoBindSaysThatNoWindowIsBound) {
    ASSERT_NO_FATAL_FAILURE(ShowFirstPicture());
    StartScan();
    ASSERT_TRUE(win32test::PumpUntil([&] { return shown->RunLog().size() >= 2; }));
    EXPECT_EQ(StopAndSettle(), std::vector<int>{});
    EXPECT_EQ(shown->RunLog(),
              (std::vector<std::string>{logtext::kScanStarted, logtext::kNoWindowBound}));
}

// A monitor other than the primary one, on the virtual screen; nullopt with
// one monitor.
std::optional<RECT> SecondMonitor() {
    std::optional<RECT> found;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof(info);
            GetMonitorInfoW(monitor, &info);
            if (info.dwFlags & MONITORINFOF_PRIMARY) return TRUE;
            *reinterpret_cast<std::optional<RECT>*>(data) = info.rcMonitor;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A bound window on a monitor that is not the primary one, as a laptop's
// screen left of the desk's: its pictures are found and clicked there.
// Skipped on one monitor; tests/win32/run-on-two-monitors.sh gives two.
TEST_F(RealControlsWin32, APictureOnTheSecondMonitorIsFoundAndClicked) {
    const std::optional<RECT> second = SecondMonitor();
    if (!second) {
        GTEST_SKIP() << "one monitor";
    }
    targetPlace = {second->left + 40, second->top + 40};
    ASSERT_NO_FATAL_FAILURE(ShowFirstPicture());
    const Place origin = target->Origin();
    ASSERT_TRUE(origin.x >= second->left && origin.x + kTargetWidthPx <= second->right &&
                origin.y >= second->top && origin.y + kTargetHeightPx <= second->bottom)
        << "the target is not on the second monitor: " << origin.x << "," << origin.y;
    ASSERT_NO_FATAL_FAILURE(Bind());
    StartScan();
    ASSERT_TRUE(ClicksArrived(3)) << "the scan clicked " << target->ClickedPictures().size()
                                  << " times";
    const std::vector<int> pressed = StopAndSettle();
    EXPECT_GE(pressed.size(), 3u);
    EXPECT_TRUE(std::ranges::all_of(pressed, [](int picture) { return picture == 0; }))
        << testing::PrintToString(pressed);
}

}  // namespace
