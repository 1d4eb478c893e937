// pixhound-grab.exe under Wine: the picture it saves holds exactly the pixels
// the test captures itself, cut by --rect on the screen or in a window's
// client area, or dragged with the pointer through SendInput; its note
// holds the similarity it chose for the look-alikes and copies it saw; Esc
// cancels with exit code 1 and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "os/Utf8Path.h"
#include "os/win32/MouseInput.h"
#include "pxengine/PictureFile.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/PictureNote.h"
#include "pxengine/win32/Win32ScreenBackend.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/PngWriter.h"
#include "tests/pxengine/TestImages.h"
#include "tests/tools/ExpectGrabNote.h"
#include "tests/win32/ChildProcess.h"
#include "tests/win32/PumpUntil.h"
#include "tests/win32/TargetRecordWait.h"

namespace {

using pxtarget::TargetRecord;

constexpr int kPictureX = 50;
constexpr int kPictureY = 40;

// The program's lines, with the CR LF line ends of a Windows text stream
// read as LF.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::erase(text, '\r');
    return text;
}

// pixhound-target.exe shows an 80 x 60 noise picture at (50, 40) of its
// 300 x 200 client area, and three buttons of one size and style: label 1's
// at (150, 20) and (150, 150), label 2's at (210, 20).
class GrabProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_backend) << "no desktop to capture";
        const std::string picture = m_folder.Write("图.png", pxtest::WritePng(m_picture, false));
        const std::string one = m_folder.Write("1.png", pxtest::WritePng(pxtest::Button(1), false));
        const std::string two = m_folder.Write("2.png", pxtest::WritePng(pxtest::Button(2), false));
        const std::filesystem::path record = m_folder.Path() / "record.txt";
        m_target.emplace(
            PIXHOUND_TARGET_RELATIVE_PATH,
            std::vector<std::string>{"--record", os::Utf8FromPath(record), "--size", "300x200",
                                     "--position", "200,150", picture + "@50,40", one + "@150,20",
                                     two + "@210,20", one + "@150,150"});
        ASSERT_TRUE(m_target->Started());
        const auto shown = win32test::WaitForRecord(
            record, [](const TargetRecord& read) { return read.window != 0u; });
        ASSERT_TRUE(shown) << "the target did not come up";
        m_shown = *shown;
        // The record comes after the first paint; the screen may show it a
        // little later.
        ASSERT_TRUE(win32test::PumpUntil([this] {
            return m_backend->Capture(*m_backend->ScreenBounds(), m_screen) && ShowsThePicture();
        })) << "the target's picture did not reach the screen; "
            << m_backend->LastError();
    }

    struct Run {
        std::optional<DWORD> exitCode;
        std::string output;
    };

    Run Grab(const std::vector<std::string>& arguments) {
        win32test::ChildProcess grab(PIXHOUND_GRAB_RELATIVE_PATH, arguments, OutputText());
        const std::optional<DWORD> exitCode = grab.WaitForExit(30000);
        grab.End();
        return {exitCode, ReadText(OutputText())};
    }

    std::filesystem::path OutputText() const { return m_folder.Path() / "output.txt"; }
    std::string OutputFile() const {
        return os::Utf8FromPath(m_folder.Path() / os::PathFromUtf8("参考 图.bmp"));
    }
    std::string NoteFile() const { return pxengine::PictureNotePath(OutputFile()); }
    std::string Window() const { return std::to_string(m_shown.window); }

    void ExpectVerdictAndNote(const std::string& output, const std::string& verdict,
                              double similarity) const {
        pxtest::ExpectVerdictAndNote(output, verdict, OutputFile(), similarity);
    }

    // The saved picture is the part of the screen at (x, y), pixel by pixel.
    void ExpectSavedPart(int x, int y, int widthPx, int heightPx) const {
        const pxengine::PictureResult saved = pxengine::LoadPictureFile(OutputFile());
        ASSERT_TRUE(saved.picture) << saved.error;
        ASSERT_EQ(saved.picture->width, widthPx);
        ASSERT_EQ(saved.picture->height, heightPx);
        EXPECT_EQ(pxtest::DifferenceFromPart(*saved.picture, m_screen, x, y), "");
    }

    bool ShowsThePicture() const {
        return pxtest::DifferenceFromPart(m_picture, m_screen, m_shown.screenX + kPictureX,
                                          m_shown.screenY + kPictureY)
            .empty();
    }

    // The picker shown and in front, so that input reaches it.
    static HWND WaitForPicker() {
        HWND picker = nullptr;
        const bool shown = win32test::PumpUntil([&picker] {
            picker = FindWindowW(L"pixhound_grab", L"pixhound-grab");
            return picker != nullptr && IsWindowVisible(picker) && GetForegroundWindow() == picker;
        });
        return shown ? picker : nullptr;
    }

    static std::string Rect(int x, int y, int widthPx, int heightPx) {
        return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(widthPx) + "," +
               std::to_string(heightPx);
    }

    const std::unique_ptr<pxengine::win32::Win32ScreenBackend> m_backend =
        pxengine::win32::Win32ScreenBackend::Create();
    pxtest::TempFolder m_folder;
    const pxengine::Image m_picture = pxtest::Noise(80, 60, 13);
    std::optional<win32test::ChildProcess> m_target;
    TargetRecord m_shown;
    pxengine::Image m_screen;
};

TEST_F(GrabProgram, RectCutsThosePixelsOfTheScreenAndOfTheWindow) {
    const int x = m_shown.screenX + kPictureX + 10;
    const int y = m_shown.screenY + kPictureY + 5;
    const Run onScreen = Grab({"--rect", Rect(x, y, 33, 21), OutputFile()});
    EXPECT_EQ(onScreen.exitCode, 0u) << onScreen.output;
    EXPECT_EQ(onScreen.output.rfind("size: 33 x 21 pixels\nplain-colour share: ", 0), 0u)
        << onScreen.output;
    ExpectVerdictAndNote(onScreen.output, "unique at 0.70", 0.7);
    ExpectSavedPart(x, y, 33, 21);

    const Run inWindow = Grab(
        {"--window", Window(), "--rect", Rect(kPictureX + 1, kPictureY + 2, 7, 5), OutputFile()});
    EXPECT_EQ(inWindow.exitCode, 0u) << inWindow.output;
    ExpectSavedPart(m_shown.screenX + kPictureX + 1, m_shown.screenY + kPictureY + 2, 7, 5);

    const Run outside = Grab({"--window", Window(), "--rect", "290,190,11,10", OutputFile()});
    EXPECT_EQ(outside.exitCode, 2u);
    EXPECT_EQ(outside.output,
              "pixhound-grab: --rect 290,190,11,10 is not wholly inside the capture, "
              "0,0,300,200\n");
}

TEST_F(GrabProgram, LookAlikesSetTheSimilarityAndTwinsGetARectangle) {
    const Run lookAlike =
        Grab({"--window", Window(), "--rect", Rect(210, 20, 40, 16), OutputFile()});
    EXPECT_EQ(lookAlike.exitCode, 0u) << lookAlike.output;
    ExpectVerdictAndNote(lookAlike.output,
                         "2 look-alike places (best 0.86 at 150,20); the scan will take only "
                         "places of 0.94 and more",
                         0.94);

    // The lower twin, which a search of the whole window passes over: the
    // rectangle starts a row below the upper one.
    const Run twin = Grab({"--window", Window(), "--rect", Rect(150, 150, 40, 16), OutputFile()});
    EXPECT_EQ(twin.exitCode, 0u) << twin.output;
    ExpectVerdictAndNote(twin.output,
                         "1 look-alike place (best 0.86 at 210,20); the scan will take only "
                         "places of 0.94 and more",
                         0.94);
    EXPECT_NE(twin.output.find("\n2 exact copies (the scan clicks the highest, then the leftmost); "
                               "to choose one, give its slot a search rectangle "
                               "(\u5750\u6807\u5f00\u5173): X1,Y1,X2,Y2 = 21,21,300,200\n"),
              std::string::npos)
        << twin.output;
    const pxengine::PictureResult saved = pxengine::LoadPictureFile(OutputFile());
    ASSERT_TRUE(saved.picture) << saved.error;
    pxengine::PictureFinder finder;
    const int left = m_shown.screenX;
    const int top = m_shown.screenY;
    const auto found = finder.Find(m_screen, {left + 21, top + 21, left + 300, top + 200},
                                   *saved.picture, {}, 0.7);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->position, (pxengine::PicturePosition{left + 150, top + 150}));
}

// Deliberate (main.cpp): the picture is saved whatever becomes of its note.
TEST_F(GrabProgram, ANoteThatCannotBeWrittenLeavesThePictureSavedAndSaysSoInOneLine) {
    std::filesystem::create_directory(os::PathFromUtf8(NoteFile()));
    const Run run = Grab({"--window", Window(), "--rect", Rect(60, 50, 20, 20), OutputFile()});
    EXPECT_EQ(run.exitCode, 2u);
    const std::string failure =
        "\npixhound-grab: the picture is saved, but not its note: cannot write " + NoteFile() +
        ": ";
    const auto line = run.output.find(failure);
    ASSERT_NE(line, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\n', line + 1), run.output.size() - 1) << run.output;
    EXPECT_TRUE(pxengine::LoadPictureFile(OutputFile()).picture);
}

TEST_F(GrabProgram, AWindowThatIsNotThereIsNamedAsGivenInOneLine) {
    // A handle with its upper half set: one with none, 0x123, names for
    // Wine whatever window holds that slot of its handle table, and a
    // session that has made a hundred windows has one there.
    for (const std::string name : {"0x7FFE0123", "2147352867"}) {
        const Run run = Grab({"--window", name, "--rect", "0,0,5,5", OutputFile()});
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_EQ(run.output, "pixhound-grab: no window " + name + " on the display\n");
    }
    EXPECT_FALSE(std::filesystem::exists(os::PathFromUtf8(OutputFile())));
}

// From one corner to the other through a point between, as a hand drags;
// on the screen, and over the window's frozen client area.
TEST_F(GrabProgram, ADraggedRectangleIsSaved) {
    const std::vector<std::string> cases[] = {{OutputFile()}, {"--window", Window(), OutputFile()}};
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments.size() == 1 ? "Screen" : "Window");
        std::filesystem::remove(os::PathFromUtf8(OutputFile()));
        win32test::ChildProcess grab(PIXHOUND_GRAB_RELATIVE_PATH, arguments, OutputText());
        ASSERT_TRUE(WaitForPicker()) << "the picker did not come up in front";
        const int left = m_shown.screenX + kPictureX + 4;
        const int top = m_shown.screenY + kPictureY + 3;
        INPUT drag[] = {
            os::win32::AbsoluteMoveInput(left, top),
            os::win32::AbsoluteMoveInput(left, top, MOUSEEVENTF_LEFTDOWN),
            os::win32::AbsoluteMoveInput(left + 20, top + 10),
            os::win32::AbsoluteMoveInput(left + 45, top + 29),
            os::win32::AbsoluteMoveInput(left + 45, top + 29, MOUSEEVENTF_LEFTUP),
        };
        ASSERT_EQ(SendInput(std::size(drag), drag, sizeof(INPUT)), std::size(drag));
        EXPECT_EQ(grab.WaitForExit(30000), 0u) << ReadText(OutputText());
        EXPECT_EQ(ReadText(OutputText()).rfind("size: 45 x 29 pixels\n", 0), 0u)
            << ReadText(OutputText());
        ExpectSavedPart(left, top, 45, 29);
    }
}

TEST_F(GrabProgram, EscCancelsWithExitCodeOneAndWritesNothing) {
    win32test::ChildProcess grab(PIXHOUND_GRAB_RELATIVE_PATH, {OutputFile()}, OutputText());
    ASSERT_TRUE(WaitForPicker()) << "the picker did not come up in front";
    INPUT escape[2] = {};
    for (INPUT& key : escape) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = VK_ESCAPE;
    }
    escape[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, escape, sizeof(INPUT)), 2u);
    EXPECT_EQ(grab.WaitForExit(30000), 1u);
    EXPECT_EQ(ReadText(OutputText()), "pixhound-grab: cancelled, nothing saved\n");
    EXPECT_FALSE(std::filesystem::exists(os::PathFromUtf8(OutputFile())));
}

}  // namespace
