// The Win32 screen backend under Wine: a capture of the whole 1920 x 1080
// screen and of a 480 x 360 area (a client's size) by BitBlt, each against a
// memcpy of as many pixels, and a whole FindImageInRect at 1080p through the
// engine as a share of the scan's 100 ms slot wait. The screen shows the
// benchmarks' synthetic desktop in a window that covers it. Prints the
// fastest of the repetitions; run it with bench/run-wine-benchmarks.sh.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/BenchScene.h"
#include "bench/BmpFile.h"
#include "bench/SyntheticScreen.h"
#include "os/Utf8Path.h"
#include "pxengine/EngineFactory.h"

namespace {

constexpr int kClientWidthPx = 480;
constexpr int kClientHeightPx = 360;
constexpr double kSlotWaitMs = 100.0;

// The window paints this image and the capture is compared with it, so both sides use the same
// pixels.
const pxengine::Image& Scene() {
    return pxbench::TheBenchScene().screen;
}

// Paints the whole scene on each WM_PAINT, whatever part was asked for. BeginPaint also marks the
// window as painted; without it Windows would go on sending the message.
LRESULT CALLBACK PaintScene(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const pxengine::Image& scene = Scene();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = scene.width;
    info.bmiHeader.biHeight = -scene.height;  // top-down, as the image is
    info.bmiHeader.biPlanes = 1;
    // With 32 bits and BI_RGB a pixel is blue, green, red and an unused byte in memory, which is
    // how 0xFFRRGGBB lies there, so the rows need neither conversion nor padding.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(scene.width), static_cast<DWORD>(scene.height),
                      0, 0, 0, static_cast<UINT>(scene.height), scene.pixels.data(), &info,
                      DIB_RGB_COLORS);
    EndPaint(window, &paint);
    return 0;
}

// Painting happens only while messages are dispatched, so this empties the queue again and again
// until the time is up. The short sleep keeps the loop from taking a whole core.
void ServeMessagesFor(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
}

// The fastest of `repetitions` runs of `work`, in milliseconds.
double FastestMs(int repetitions, const std::function<void()>& work) {
    // Larger than any real time, so the first run replaces it. With no repetitions it would be the
    // result.
    double fastest = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count());
    }
    return fastest;
}

// The yardstick for a capture of the same size: 1920 x 1080 pixels are 8,294,400 bytes. Both
// buffers are made before the clock starts, so allocating them is not counted.
double CopyMs(int widthPx, int heightPx) {
    const std::size_t count = static_cast<std::size_t>(widthPx) * heightPx;
    pxengine::PixelBuffer from(count, 0xFF123456u);
    pxengine::PixelBuffer to(count);
    return FastestMs(200, [&] {
        std::memcpy(to.data(), from.data(), count * sizeof(std::uint32_t));
        // The copy must not be optimised away.
        from[count / 2] ^= to[count / 3] & 1u;
    });
}

bool SameAsScene(const pxengine::Image& capture) {
    const pxengine::Image& scene = Scene();
    // Must come first, as the loop below uses the scene's pixel count to index the capture.
    if (capture.width != scene.width || capture.height != scene.height) return false;
    for (std::size_t i = 0; i < scene.pixels.size(); ++i) {
        // Compares the colours only. The top byte carries no colour in a screen capture, so
        // 0x001E5AA0 and 0xFF1E5AA0 count as equal.
        if ((capture.pixels[i] & 0xFFFFFFu) != (scene.pixels[i] & 0xFFFFFFu)) return false;
    }
    return true;
}

// Returns the exit code, so that main can report and leave in one statement.
int Fail(const std::string& what) {
    std::fprintf(stderr, "wine_screen_bench: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main() {
    const pxengine::Image& scene = Scene();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PaintScene;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"pixhound-bench-scene";
    if (!RegisterClassW(&windowClass)) return Fail("RegisterClassW failed");
    // A popup has no frame or title bar, so its client area starts at the screen's corner and
    // scene pixel (x, y) is screen pixel (x, y). Being topmost keeps ordinary windows from
    // covering it.
    const HWND window =
        CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"scene", WS_POPUP | WS_VISIBLE,
                        0, 0, scene.width, scene.height, nullptr, nullptr, instance, nullptr);
    if (!window) return Fail("CreateWindowExW failed");
    // Gives the window time to paint before the first capture. No messages are served after this,
    // so the picture has to be on the screen by then.
    ServeMessagesFor(std::chrono::milliseconds(1500));

    const std::unique_ptr<pxengine::ScreenBackend> screen = pxengine::CreateScreenBackend();
    if (!screen) return Fail("no screen to capture");
    const auto bounds = screen->ScreenBounds();
    // On a screen of another size the window would not cover it exactly, and the times would not
    // be those of the 1080p the report names.
    if (!bounds || bounds->width != pxbench::kScreenWidthPx ||
        bounds->height != pxbench::kScreenHeightPx) {
        return Fail("the screen must be 1920 x 1080");
    }
    pxengine::Image capture;
    const pxengine::ScreenArea whole{0, 0, scene.width, scene.height};
    // Checked once before any timing, since a capture of a blank or half-painted screen would
    // still give a time, though a meaningless one.
    if (!screen->Capture(whole, capture) || !SameAsScene(capture)) {
        return Fail("the capture does not show the scene: " + screen->LastError());
    }
    // The same image takes every capture, and the comparison with the scene stays outside the
    // timed work.
    const double screenMs = FastestMs(50, [&] { screen->Capture(whole, capture); });
    const pxengine::ScreenArea client{400, 300, kClientWidthPx, kClientHeightPx};
    const double clientMs = FastestMs(200, [&] { screen->Capture(client, capture); });
    const double screenCopyMs = CopyMs(scene.width, scene.height);
    const double clientCopyMs = CopyMs(kClientWidthPx, kClientHeightPx);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "pixhound-wine-bench";
    std::filesystem::create_directories(folder);
    const std::string pictureFile = pxbench::PictureFileName(48, true);
    // The engine is given a file name and a folder, not pixels, so the picture has to be on disk
    // before the first search.
    if (!pxbench::WriteBmpFile(os::Utf8FromPath(folder / pictureFile),
                               pxbench::TheBenchScene().Picture(48, true))) {
        return Fail("cannot write the picture");
    }
    // The engine gets a backend of its own, and `screen` stays with main.
    const std::unique_ptr<pxengine::AutomationEngine> engine =
        pxengine::EngineOnScreen(pxengine::CreateScreenBackend());
    engine->SetPictureFolder(os::Utf8FromPath(folder));
    const pxengine::PixelRect area{0, 0, scene.width, scene.height};
    // No window is attached and the area starts at (0, 0), so the hit can be compared directly
    // with the place the picture was cut from. This first search is not timed.
    const auto hit = engine->FindPicture(area, pictureFile, {}, 0.7);
    if (!hit || hit->x != pxbench::kPictureX || hit->y != pxbench::kPictureY) {
        return Fail("the engine does not find the picture where it is");
    }
    const double findMs = FastestMs(20, [&] { engine->FindPicture(area, pictureFile, {}, 0.7); });
    // Only after the last search, which still names the picture in this folder.
    std::filesystem::remove_all(folder);
    DestroyWindow(window);

    std::printf("%-40s %9s %12s\n", "under Wine", "ms", "x memcpy");
    std::printf("%-40s %9.3f %12.1f\n", "capture 1920 x 1080 (BitBlt)", screenMs,
                screenMs / screenCopyMs);
    std::printf("%-40s %9.3f %12.1f\n", "capture 480 x 360 (BitBlt)", clientMs,
                clientMs / clientCopyMs);
    std::printf("%-40s %9.3f\n", "memcpy 1920 x 1080", screenCopyMs);
    std::printf("%-40s %9.3f\n", "memcpy 480 x 360", clientCopyMs);
    // This row has a percentage where the others have a ratio: a search of 25 ms shows as 25.00%.
    // The number is one character narrower to leave room for the percent sign.
    std::printf("%-40s %9.3f %11.2f%%\n", "FindImageInRect 1080p, 48 px present", findMs,
                findMs / kSlotWaitMs * 100.0);
    std::printf("(the last column of the last row: the share of the 100 ms slot wait)\n");
    return 0;
}
