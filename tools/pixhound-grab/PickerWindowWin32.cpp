// The picker on Windows: a full-screen popup window painted with GDI from
// the frozen picture, one composed frame at a time.
#include <windows.h>
#include <windowsx.h>

#include <optional>
#include <string>

#include "os/win32/OwnedHandle.h"
#include "os/win32/TopDownPixels.h"
#include "os/win32/Win32Error.h"
#include "os/win32/WindowOwner.h"
#include "tools/pixhound-grab/DragRectangle.h"
#include "tools/pixhound-grab/PickerWindow.h"
#include "ui/win32/OwnedHandle.h"

namespace pxgrab {

namespace {

constexpr wchar_t kClassName[] = L"pixhound_grab";
constexpr COLORREF kDarkColour = RGB(24, 24, 24);
constexpr COLORREF kBandColour = RGB(255, 48, 48);

// BeginPaint's device context, given back by EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND window) : m_window(window), m_dc(BeginPaint(window, &m_paint)) {}
    ~PaintScope() { EndPaint(m_window, &m_paint); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC Dc() const { return m_dc; }

private:
    PAINTSTRUCT m_paint{};
    HWND m_window;
    HDC m_dc;
};

// An object selected into a device context while the scope lasts; the one
// it replaced is put back, so that the object can be deleted afterwards.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(m_dc, m_previous); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

class PickerWindowWin32 {
public:
    PickerWindowWin32(const pxengine::Image& frozen, int screenX, int screenY)
        : m_frozen(frozen),
          m_frozenX(screenX),
          m_frozenY(screenY),
          m_darkBrush(CreateSolidBrush(kDarkColour)),
          m_bandBrush(CreateSolidBrush(kBandColour)) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &PickerWindowWin32::Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_CROSS);
        windowClass.lpszClassName = kClassName;
        RegisterClassW(&windowClass);
        m_window.reset(CreateWindowExW(WS_EX_TOPMOST, kClassName, L"pixhound-grab", WS_POPUP, 0, 0,
                                       GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                       nullptr, nullptr, windowClass.hInstance, this));
        if (!m_window) {
            m_failure = os::win32::FailureText("CreateWindowExW", GetLastError());
        }
    }

    PickResult Run() {
        if (!m_window || !m_darkBrush || !m_bandBrush) {
            return {PickResult::Outcome::Failed,
                    {},
                    m_failure.empty() ? "CreateSolidBrush failed" : m_failure};
        }
        ShowWindow(m_window.get(), SW_SHOW);
        SetForegroundWindow(m_window.get());
        SetFocus(m_window.get());
        UpdateWindow(m_window.get());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return m_result;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = os::win32::WindowOwner<PickerWindowWin32>(window, message, lParam);
        if (self != nullptr && self->Handle(window, message, wParam, lParam)) {
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // True when the message has been dealt with.
    bool Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_ERASEBKGND:
                // Painting covers every pixel; erasing first would flicker.
                return true;
            case WM_PAINT:
                Paint(window);
                return true;
            case WM_LBUTTONDOWN:
                SetCapture(window);
                m_pressed = PointOf(window, lParam);
                m_now = *m_pressed;
                return true;
            case WM_MOUSEMOVE:
                if (m_pressed) {
                    m_now = PointOf(window, lParam);
                    InvalidateRect(window, nullptr, FALSE);
                }
                return true;
            case WM_LBUTTONUP:
                Release(window, PointOf(window, lParam));
                return true;
            case WM_CAPTURECHANGED:
                // Another window took the pointer during a drag: no rectangle.
                if (m_pressed && reinterpret_cast<HWND>(lParam) != window) {
                    m_pressed.reset();
                    InvalidateRect(window, nullptr, FALSE);
                }
                return true;
            case WM_KEYDOWN:
                if (wParam != VK_ESCAPE) {
                    return false;
                }
                Finish({PickResult::Outcome::Cancelled, {}, {}});
                return true;
            case WM_CLOSE:
                Finish({PickResult::Outcome::Cancelled, {}, {}});
                return true;
            default:
                return false;
        }
    }

    PicturePoint PointOf(HWND window, LPARAM lParam) const {
        POINT onScreen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &onScreen);
        return {onScreen.x - m_frozenX, onScreen.y - m_frozenY};
    }

    pxengine::PixelRect Dragged() const {
        return m_pressed ? DraggedRect(*m_pressed, m_now, m_frozen.width, m_frozen.height)
                         : pxengine::PixelRect{};
    }

    void Release(HWND window, PicturePoint at) {
        if (!m_pressed) {
            return;
        }
        m_now = at;
        const pxengine::PixelRect dragged = Dragged();
        m_pressed.reset();
        ReleaseCapture();
        // A click, or a drag beside the picture, asks again.
        if (dragged.Empty()) {
            InvalidateRect(window, nullptr, FALSE);
            return;
        }
        Finish({PickResult::Outcome::Picked, dragged, {}});
    }

    void Finish(const PickResult& result) {
        m_result = result;
        PostQuitMessage(0);
    }

    // The dark screen with the frozen picture on it and the band around the
    // pixels dragged over, composed off screen and put on it at once.
    void Paint(HWND window) {
        const PaintScope paint(window);
        RECT client{};
        GetClientRect(window, &client);
        const os::win32::OwnedMemoryDc memory(CreateCompatibleDC(paint.Dc()));
        const os::win32::OwnedBitmap frame(
            CreateCompatibleBitmap(paint.Dc(), client.right, client.bottom));
        if (!memory || !frame) {
            return;
        }
        const SelectedObject selected(memory.get(), frame.get());
        FillRect(memory.get(), &client, m_darkBrush.get());
        POINT origin{m_frozenX, m_frozenY};
        ScreenToClient(window, &origin);
        os::win32::DrawTopDownPixels(memory.get(), origin.x, origin.y, m_frozen.width,
                                     m_frozen.height, m_frozen.pixels.data());
        const pxengine::PixelRect dragged = Dragged();
        if (!dragged.Empty()) {
            // Just outside the pixels dragged over, which stay as they are.
            const RECT band{origin.x + dragged.left - 1, origin.y + dragged.top - 1,
                            origin.x + dragged.right + 1, origin.y + dragged.bottom + 1};
            FrameRect(memory.get(), &band, m_bandBrush.get());
        }
        BitBlt(paint.Dc(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
    }

    const pxengine::Image& m_frozen;
    int m_frozenX;
    int m_frozenY;
    ui::win32::OwnedBrush m_darkBrush;
    ui::win32::OwnedBrush m_bandBrush;
    std::optional<PicturePoint> m_pressed;
    PicturePoint m_now;
    // A window closed by other means than a pick picked nothing.
    PickResult m_result{PickResult::Outcome::Cancelled, {}, {}};
    std::string m_failure;
    // Last, so that it goes first, while what its messages use is still there.
    os::win32::OwnedWindow m_window;
};

}  // namespace

PickResult PickRectangle(int, char*[], const pxengine::Image& frozen, int screenX, int screenY) {
    return PickerWindowWin32(frozen, screenX, screenY).Run();
}

}  // namespace pxgrab
