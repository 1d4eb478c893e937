// The target's window on Windows: the same scene as the Qt window, painted
// with GDI from one composed frame.
#include <windows.h>
#include <windowsx.h>

#include <cstdio>

#include "os/win32/OwnedHandle.h"
#include "os/win32/TopDownPixels.h"
#include "os/win32/WindowHandle.h"
#include "os/win32/WindowOwner.h"
#include "tools/pixhound-target/DisabledLook.h"
#include "tools/pixhound-target/HoverLook.h"
#include "tools/pixhound-target/TargetTexture.h"
#include "tools/pixhound-target/TargetWindow.h"

namespace {

constexpr wchar_t kClassName[] = L"pixhound_target";
// WM_APP starts the range Windows leaves to applications, so this number cannot clash with a
// system message.
constexpr UINT kReportShown = WM_APP + 1;
// There is no sizing border and no maximize box, so the user cannot stretch the client area away
// from the texture's size.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

std::uint8_t Channel(std::uint32_t pixel, int shift) {
    // The cast keeps only the low byte after the shift: 0x80402010 shifted by 8 is 0x804020, which
    // gives 0x20.
    return static_cast<std::uint8_t>(pixel >> shift);
}

// `source` over `target` as Qt's source-over draws a non-premultiplied pixel.
std::uint32_t Over(std::uint32_t source, std::uint32_t target) {
    const std::uint32_t alpha = source >> 24;
    std::uint32_t blended = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        // Adding 127 rounds to the nearest value instead of down. Source 101 at alpha 128 over 0
        // is 12928, and 13055 / 255 gives 51 where plain division would give 50. Alpha 0 returns
        // the target's channel and alpha 255 the source's.
        const std::uint32_t mixed =
            (Channel(source, shift) * alpha + Channel(target, shift) * (255 - alpha) + 127) / 255;
        blended |= mixed << shift;
    }
    return blended;
}

// The target window: a fixed-size textured area with the pictures on it.
class TargetWindowWin32 {
public:
    TargetWindowWin32(const TargetOptions& options, const std::vector<pxengine::Image>& pictures,
                      TargetScene& scene)
        : m_texture(TargetTexture(options.widthPx, options.heightPx)),
          m_pictures(pictures),
          m_scene(scene) {
        // Both lists follow the order of `pictures`, since ComposeFrame picks from all three with
        // one index.
        for (const pxengine::Image& picture : pictures) {
            m_hoverPictures.push_back(HoverLook(picture));
            m_greyedPictures.push_back(DisabledLook(picture));
        }
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &TargetWindowWin32::Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        RECT frame{0, 0, options.widthPx, options.heightPx};
        // Grows the wanted client area to the outer size that CreateWindowExW expects. Left and
        // top turn negative, hence the subtractions below: with 3-pixel borders and a 23-pixel
        // caption, 640 by 480 becomes {-3, -26, 643, 483}, a window of 646 by 509.
        AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
        const int x = options.windowPosition ? options.windowPosition->x : CW_USEDEFAULT;
        const int y = options.windowPosition ? options.windowPosition->y : CW_USEDEFAULT;
        // Windows calls Procedure during this call, before m_window is set, which is why the
        // handlers work with the window handle they are given. The last argument ties the new
        // window to this object.
        m_window.reset(CreateWindowExW(0, kClassName, L"pixhound-target", kStyle, x, y,
                                       frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                       nullptr, windowClass.hInstance, this));
    }

    int Run() {
        // The constructor does not report a failed creation itself; it shows here as an empty
        // handle and becomes exit code 1.
        if (!m_window) {
            std::fprintf(stderr, "pixhound-target: cannot make the window: %lu\n", GetLastError());
            return 1;
        }
        ShowWindow(m_window.get(), SW_SHOWNORMAL);
        // Sends the first WM_PAINT directly, before the loop starts. The message that Paint posts
        // then waits in the queue until the loop fetches it.
        UpdateWindow(m_window.get());
        MSG message;
        // GetMessageW gives 0 for WM_QUIT and -1 for an error; the comparison ends the loop on
        // both.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return 0;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = os::win32::WindowOwner<TargetWindowWin32>(window, message, lParam);
        // A message that has no owner object yet goes to the default handling below.
        if (self != nullptr) {
            switch (message) {
                case WM_PAINT:
                    self->Paint(window);
                    return 0;
                case kReportShown:
                    self->ReportShown(window);
                    return 0;
                case WM_MOUSEMOVE:
                    self->PointerAt(window, lParam);
                    return 0;
                case WM_MOUSELEAVE:
                    // Windows ends the tracking when it sends this message, so the flag is cleared
                    // and the next move asks again.
                    self->m_leaveTracked = false;
                    self->Repaint(window, self->m_scene.PointerLeft());
                    return 0;
                case WM_LBUTTONDOWN:
                    self->Click(window, "left", lParam);
                    return 0;
                case WM_RBUTTONDOWN:
                    self->Click(window, "right", lParam);
                    return 0;
                case WM_MBUTTONDOWN:
                    self->Click(window, "middle", lParam);
                    return 0;
                case WM_CLOSE:
                    // The window is destroyed by its owner once the loop ends.
                    PostQuitMessage(0);
                    return 0;
                default:
                    break;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // The texture with the pictures on it, the one drawn last on top.
    std::vector<std::uint32_t> ComposeFrame() const {
        // A copy, so that the pictures of this paint do not stay in the texture for the next one.
        std::vector<std::uint32_t> frame(m_texture.pixels.begin(), m_texture.pixels.end());
        for (std::size_t index = 0; index < m_pictures.size(); ++index) {
            // The greyed look wins over the hover look when both apply.
            const pxengine::Image& picture = m_scene.Greyed(index)    ? m_greyedPictures[index]
                                             : m_scene.Hovered(index) ? m_hoverPictures[index]
                                                                      : m_pictures[index];
            const TargetScene::Place& place = m_scene.Places()[index];
            for (int y = 0; y < picture.height; ++y) {
                for (int x = 0; x < picture.width; ++x) {
                    const int frameX = place.x + x;
                    const int frameY = place.y + y;
                    // A picture may hang over any edge: at place.x = -5 its first five columns are
                    // skipped. Without the test, such a column would land in the row above or
                    // outside the frame.
                    if (frameX < 0 || frameY < 0 || frameX >= m_texture.width ||
                        frameY >= m_texture.height) {
                        continue;
                    }
                    std::uint32_t& target =
                        frame[static_cast<std::size_t>(frameY) * m_texture.width + frameX];
                    const std::uint32_t source = picture.At(x, y);
                    // Without alpha the pixel replaces the target, and its top byte is forced to
                    // opaque.
                    target = picture.hasAlpha ? Over(source, target) : source | 0xFF000000u;
                }
            }
        }
        return frame;
    }

    void Paint(HWND window) {
        PAINTSTRUCT paint;
        // BeginPaint also marks the window as up to date; without it Windows would keep sending
        // WM_PAINT.
        const HDC dc = BeginPaint(window, &paint);
        const std::vector<std::uint32_t> frame = ComposeFrame();
        os::win32::DrawTopDownPixels(dc, 0, 0, m_texture.width, m_texture.height, frame.data());
        EndPaint(window, &paint);
        if (!m_scene.ShownReported()) {
            // After the first paint has gone out the window is really on screen.
            PostMessageW(window, kReportShown, 0, 0);
        }
    }

    void ReportShown(HWND window) {
        // The client area's own corner, so the reported origin leaves out caption and border.
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        m_scene.ReportShown(os::win32::IdFromWindow(window), origin.x, origin.y);
    }

    void Click(HWND window, std::string_view button, LPARAM lParam) {
        // These macros keep the sign of the 16-bit halves: 0xFFFF is read as -1, not 65535.
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        POINT onScreen = at;
        ClientToScreen(window, &onScreen);
        // GetMessageTime gives the time of the message being handled, not the time of this call.
        Repaint(window, m_scene.Click(button, static_cast<std::uint32_t>(GetMessageTime()), at.x,
                                      at.y, onScreen.x, onScreen.y));
    }

    void PointerAt(HWND window, LPARAM lParam) {
        // Windows tells of the leave only when asked, once per asking.
        if (!m_leaveTracked) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = window;
            // If the request fails the flag stays false, and the next move tries again.
            m_leaveTracked = TrackMouseEvent(&track) != FALSE;
        }
        Repaint(window, m_scene.PointerAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    }

    // At once, not when the queue runs dry: a look that lags behind the
    // pointer would be a look no real button shows.
    static void Repaint(HWND window, bool changed) {
        if (changed) {
            // FALSE skips erasing the background, which the composed frame covers completely;
            // erasing first could flicker.
            InvalidateRect(window, nullptr, FALSE);
            UpdateWindow(window);
        }
    }

    pxengine::Image m_texture;
    // Refers to the caller's list, which must outlive this object; the other looks are owned here.
    const std::vector<pxengine::Image>& m_pictures;
    std::vector<pxengine::Image> m_hoverPictures;
    std::vector<pxengine::Image> m_greyedPictures;
    TargetScene& m_scene;
    bool m_leaveTracked = false;
    // Declared last and so destroyed first: messages sent while the window goes away still find
    // the other members alive.
    os::win32::OwnedWindow m_window;
};

}  // namespace

int RunTargetWindow(int, char*[], const TargetOptions& options,
                    const std::vector<pxengine::Image>& pictures, TargetScene& scene) {
    // The temporary lives until the end of this statement, so the window exists for the whole of
    // Run.
    return TargetWindowWin32(options, pictures, scene).Run();
}
