// The Win32 backends against real windows: one of the test's own that
// paints known pixels, and one of another process that records the clicks
// it gets.
#include <gtest/gtest.h>

#include <climits>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "os/Utf8Path.h"
#include "os/win32/OwnedHandle.h"
#include "os/win32/WindowHandle.h"
#include "platform/win32/Win32Desktop.h"
#include "pxengine/win32/Win32ScreenBackend.h"
#include "tests/fakes/TempFolder.h"
#include "tests/win32/ChildProcess.h"
#include "tests/win32/PumpUntil.h"

namespace {

using win32test::PumpUntil;

// Small enough for PatternAt: the largest red is 60 * 4 = 240 and the largest green 36 * 6 = 216,
// so neither spills out of its byte.
constexpr int kWidthPx = 61;
constexpr int kHeightPx = 37;

// Every pixel of the painted window tells where it is.
std::uint32_t PatternAt(int x, int y) {
    // Pixel (10, 5) has red 40, green 30 and blue 70 + 15 = 85, which gives 0x281E55. The top byte
    // stays zero.
    return (static_cast<std::uint32_t>(x * 4) << 16) | (static_cast<std::uint32_t>(y * 6) << 8) |
           static_cast<std::uint32_t>((x * 7 + y * 3) & 0xFF);
}

// Draws the whole pattern on each WM_PAINT, whatever part was asked for, and leaves other messages
// to Windows.
LRESULT CALLBACK PatternProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidthPx) * kHeightPx);
    for (int y = 0; y < kHeightPx; ++y) {
        for (int x = 0; x < kWidthPx; ++x)
            pixels[static_cast<std::size_t>(y) * kWidthPx + x] = PatternAt(x, y);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidthPx;
    // A negative height means the rows run from the top down, as the loop above fills them; a
    // positive one would show the pattern upside down.
    info.bmiHeader.biHeight = -kHeightPx;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    PAINTSTRUCT paint;
    // BeginPaint also marks the window as painted; without it Windows would keep sending WM_PAINT.
    const HDC dc = BeginPaint(window, &paint);
    SetDIBitsToDevice(dc, 0, 0, kWidthPx, kHeightPx, 0, 0, 0, kHeightPx, pixels.data(), &info,
                      DIB_RGB_COLORS);
    EndPaint(window, &paint);
    return 0;
}

// Shows the pattern with its first pixel at screen position (x, y): a popup without a border has
// no frame to shift the client area. Being top-most keeps ordinary windows from covering it.
os::win32::OwnedWindow ShowPatternWindow(int x, int y) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PatternProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"pixhound_pattern";
    // From the second call in a process on, this fails because the class exists already, and the
    // window is made from the first registration.
    RegisterClassW(&windowClass);
    os::win32::OwnedWindow window(
        CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, x, y,
                        kWidthPx, kHeightPx, nullptr, nullptr, windowClass.hInstance, nullptr));
    // Has the window painted at once instead of waiting for a message loop to get round to it.
    UpdateWindow(window.get());
    return window;
}

// An ASSERT cannot be used in a function that returns a value, so a missing backend is reported
// here and each caller has to check the pointer itself.
std::unique_ptr<pxengine::win32::Win32ScreenBackend> Backend() {
    auto backend = pxengine::win32::Win32ScreenBackend::Create();
    EXPECT_TRUE(backend) << "no desktop to capture";
    return backend;
}

TEST(Win32ScreenBackend, CapturesExactlyWhatAWindowPaintsOpaque) {
    const auto backend = Backend();
    ASSERT_TRUE(backend);
    const os::win32::OwnedWindow window = ShowPatternWindow(203, 117);
    ASSERT_TRUE(window);
    const std::optional<pxengine::ScreenArea> area =
        backend->ClientAreaOnScreen(os::win32::IdFromWindow(window.get()));
    ASSERT_TRUE(area) << backend->LastError();
    EXPECT_EQ(area->x, 203);
    EXPECT_EQ(area->y, 117);
    EXPECT_EQ(area->width, kWidthPx);
    EXPECT_EQ(area->height, kHeightPx);

    // A part first, then the whole window: the kept section serves the part
    // and a larger one replaces it.
    pxengine::Image image;
    for (const pxengine::ScreenArea& part :
         {pxengine::ScreenArea{area->x + 3, area->y + 5, 7, 4}, *area}) {
        const int offsetX = part.x - area->x;
        const int offsetY = part.y - area->y;
        // Stays -1 if no capture succeeds, so the check after the wait fails in that case too.
        int wrong = -1;
        // What a window paints may take a moment to show on the screen, so the capture is repeated
        // until each pixel matches or the time runs out.
        PumpUntil([&] {
            if (!backend->Capture(part, image)) return false;
            wrong = 0;
            for (int y = 0; y < part.height; ++y) {
                for (int x = 0; x < part.width; ++x) {
                    // The captured pixel must have full alpha above the pattern's colour. The
                    // offsets turn a position in the part into one in the window: the first pixel
                    // of the small part is (3, 5) of the pattern.
                    if (image.At(x, y) != (0xFF000000u | PatternAt(x + offsetX, y + offsetY)))
                        ++wrong;
                }
            }
            return wrong == 0;
        });
        EXPECT_EQ(wrong, 0) << backend->LastError() << " in a capture " << part.width << "x"
                            << part.height;
        EXPECT_EQ(image.width, part.width);
        EXPECT_EQ(image.height, part.height);
        EXPECT_FALSE(image.hasAlpha);
    }
}

TEST(Win32ScreenBackend, AnAreaOffTheScreenFailsAndSaysSo) {
    const auto backend = Backend();
    ASSERT_TRUE(backend);
    const pxengine::ScreenArea screen = *backend->ScreenBounds();
    pxengine::Image image;
    // An area without width, one that starts near the screen's width and is wider than what is
    // left, one far to the left, and two with huge sides.
    for (const pxengine::ScreenArea& area :
         {pxengine::ScreenArea{0, 0, 0, 5}, pxengine::ScreenArea{screen.width - 2, 0, 5, 5},
          pxengine::ScreenArea{-40000, 0, 5, 5},
          // Far edges past the range of int, which once wrapped onto the screen.
          pxengine::ScreenArea{screen.x + 10, screen.y, INT_MAX, 5},
          pxengine::ScreenArea{screen.x, screen.y + 10, 5, INT_MAX}}) {
        EXPECT_FALSE(backend->Capture(area, image));
        EXPECT_NE(backend->LastError().find("failed"), std::string::npos);
    }
}

// The other process's window, and the clicks it has recorded.
class ClickTarget {
public:
    // Starts the program and waits for its "ready" line, so that its window exists before a test
    // aims at it. If the process could not be started, the window id stays 0, which the tests
    // check for.
    ClickTarget(const pxtest::TempFolder& folder, int x, int y, int width, int height)
        : m_record(folder.Path() / "clicks.txt"),
          m_process("win32_click_target.exe",
                    {os::Utf8FromPath(m_record), std::to_string(x), std::to_string(y),
                     std::to_string(width), std::to_string(height)}) {
        if (!m_process.Started()) return;
        PumpUntil([&] { return Record().rfind("ready ", 0) == 0; });
        // Skips the six characters of "ready ": from "ready 1234" this reads 1234.
        std::istringstream(Record().substr(6)) >> m_window;
    }

    std::uint32_t Window() const { return m_window; }
    // Reads the file afresh on each call, as the other process keeps adding to it; a file that is
    // not there yet gives an empty text.
    std::string Record() const {
        std::ifstream in(m_record, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void End() { m_process.End(); }

private:
    // Must stay declared before m_process, whose arguments are made from it.
    std::filesystem::path m_record;
    win32test::ChildProcess m_process;
    std::uint32_t m_window = 0;
};

// The engine's backend and the other process's window it clicks on.
class Win32Clicks : public testing::Test {
protected:
    // A failed ASSERT here keeps the test's body from running, so the tests can rely on the
    // backend, the window and m_area.
    void SetUp() override {
        ASSERT_TRUE(m_backend);
        ASSERT_NE(m_target.Window(), 0u) << "the target did not start: " << m_target.Record();
        const std::optional<pxengine::ScreenArea> area =
            m_backend->ClientAreaOnScreen(m_target.Window());
        ASSERT_TRUE(area) << m_backend->LastError();
        m_area = *area;
    }

    // Waits for the target's record to be `expected`.
    void ExpectRecord(const std::string& expected) {
        EXPECT_TRUE(PumpUntil([&] { return m_target.Record() == expected; }, 10000))
            << "recorded:\n"
            << m_target.Record();
    }

    const std::unique_ptr<pxengine::win32::Win32ScreenBackend> m_backend = Backend();
    // Declared before m_target, which writes its record there: members go in reverse order, so the
    // process is ended before the folder object goes.
    pxtest::TempFolder m_folder;
    ClickTarget m_target{m_folder, 311, 207, 90, 70};
    pxengine::ScreenArea m_area{};
};

TEST_F(Win32Clicks, LandOnExactClientPixelsOfAnotherProcessesWindow) {
    // Starts from the "ready" line and grows with each click. As the whole record is compared, a
    // missing, doubled or shifted click shows.
    std::string expected = m_target.Record();
    // The window is 90 by 70, so (0, 0) and (89, 69) are its outermost corner pixels.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{89, 69}, std::pair{17, 9},
                               std::pair{44, 68}, std::pair{1, 1}}) {
        ASSERT_TRUE(m_backend->MovePointer(m_area.x + x, m_area.y + y)) << m_backend->LastError();
        // Makes sure no other window lies over the spot, which would get the click instead.
        EXPECT_EQ(m_backend->ApplicationWindowAtPointer(), m_target.Window()) << x << "," << y;
        ASSERT_TRUE(m_backend->ClickLeft()) << m_backend->LastError();
        expected += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
        ExpectRecord(expected);
    }
}

// Under Wine another window's late motion report can put the pointer back
// between the engine's move and its click, as a hand moving the mouse does;
// the click still lands where the engine moved the pointer.
TEST_F(Win32Clicks, LandWhereThePointerWasMovedEvenIfItWasMovedOnSince) {
    const std::string expected = m_target.Record() + "click 60 30\n";
    ASSERT_TRUE(m_backend->MovePointer(m_area.x + 60, m_area.y + 30)) << m_backend->LastError();
    // Moves the pointer without the backend knowing; a click sent to wherever it is now would be
    // recorded as "click 5 5".
    ASSERT_TRUE(SetCursorPos(m_area.x + 5, m_area.y + 5));
    ASSERT_TRUE(m_backend->ClickLeft()) << m_backend->LastError();
    ExpectRecord(expected);
}

// The window can vanish at any moment: every query about it then fails or
// misses, and nothing else goes wrong.
TEST(Win32Backends, AVanishedWindowGivesFailuresAndMisses) {
    const auto backend = Backend();
    ASSERT_TRUE(backend);
    platform::win32::Win32Desktop desktop;
    pxtest::TempFolder folder;
    ClickTarget target(folder, 150, 400, 50, 40);
    const std::uint32_t window = target.Window();
    ASSERT_NE(window, 0u);
    // This is pixel (20, 20) of the target's 50 by 40 window, well inside it.
    ASSERT_TRUE(backend->MovePointer(170, 420));
    ASSERT_EQ(backend->ApplicationWindowAtPointer(), window);
    ASSERT_TRUE(desktop.ClientRect(window));

    target.End();

    // Polls, since the window may outlast its process for a moment. The last call made is the
    // failed one, so LastError below tells of it.
    EXPECT_TRUE(PumpUntil([&] { return !backend->ClientAreaOnScreen(window); }));
    EXPECT_EQ(backend->LastError().rfind("GetClientRect failed: ", 0), 0u) << backend->LastError();
    EXPECT_TRUE(PumpUntil([&] { return backend->ApplicationWindowAtPointer() != window; }));
    EXPECT_FALSE(desktop.ClientRect(window));
    EXPECT_FALSE(desktop.WindowRect(window));
    EXPECT_NE(desktop.WindowFromPoint({170, 420}), window);
    pxengine::Image image;
    // A capture is of a part of the screen, not of a window, so it still succeeds with the window
    // gone.
    EXPECT_TRUE(backend->Capture({150, 400, 50, 40}, image)) << backend->LastError();
}

TEST(Win32Desktop, MeasuresAWindowAndFindsItUnderThePointer) {
    platform::win32::Win32Desktop desktop;
    const os::win32::OwnedWindow window = ShowPatternWindow(420, 300);
    const std::uint32_t id = os::win32::IdFromWindow(window.get());
    PumpUntil([] { return true; });

    // The client rectangle is in the window's own coordinates and starts at 0, whereas the outer
    // one below is in screen coordinates and starts where the window was put.
    const auto client = desktop.ClientRect(id);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->right - client->left, kWidthPx);
    EXPECT_EQ(client->bottom - client->top, kHeightPx);
    EXPECT_EQ(client->left, 0);
    const auto outer = desktop.WindowRect(id);
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->left, 420);
    EXPECT_EQ(outer->top, 300);
    EXPECT_EQ(desktop.WindowFromPoint({425, 305}), id);

    ASSERT_TRUE(SetCursorPos(431, 311));
    const auto pointer = desktop.CursorPos();
    ASSERT_TRUE(pointer);
    EXPECT_EQ(pointer->x, 431);
    EXPECT_EQ(pointer->y, 311);

    // The desktop reports the program it runs in, which is this test's own.
    const std::filesystem::path program = os::PathFromUtf8(desktop.ExecutablePath());
    EXPECT_TRUE(program.is_absolute());
    EXPECT_EQ(program.filename(), "win32_backend_tests.exe");
}

}  // namespace
