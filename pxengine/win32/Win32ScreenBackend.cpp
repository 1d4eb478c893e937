#include "pxengine/win32/Win32ScreenBackend.h"

#include <algorithm>
#include <cstring>

#include "os/win32/MouseInput.h"
#include "os/win32/Win32Error.h"
#include "os/win32/WindowHandle.h"

namespace pxengine::win32 {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// The one reading of the metrics, shared with the pointer's moves.
ScreenArea VirtualScreen() {
    const os::win32::VirtualScreen screen = os::win32::CurrentVirtualScreen();
    return ScreenArea{screen.x, screen.y, screen.widthPx, screen.heightPx};
}

}  // namespace

std::unique_ptr<Win32ScreenBackend> Win32ScreenBackend::Create() {
    // Deliberate: the desktop window is asked for before any pointer input.
    // Under Wine the first SetCursorPos or SendInput move of a process lands
    // at (0, 0) unless the desktop window has been looked up; on Windows the
    // call is harmless.
    if (GetDesktopWindow() == nullptr) return nullptr;
    const os::win32::OwnedScreenDc screenDc(GetDC(nullptr));
    if (!screenDc) return nullptr;
    os::win32::OwnedMemoryDc memoryDc(CreateCompatibleDC(screenDc.get()));
    if (!memoryDc) return nullptr;
    return std::make_unique<Win32ScreenBackend>(Key{}, std::move(memoryDc));
}

Win32ScreenBackend::Win32ScreenBackend(Key, os::win32::OwnedMemoryDc memoryDc)
    : m_memoryDc(std::move(memoryDc)) {}

bool Win32ScreenBackend::Fail(const char* call) {
    m_lastError = os::win32::FailureText(call, GetLastError());
    return false;
}

// Deliberate: the virtual screen, every monitor, as capture and absolute
// input see it: a window on a second monitor, or left of or above the
// first, is searched and clicked where it is.
std::optional<ScreenArea> Win32ScreenBackend::ScreenBounds() {
    return VirtualScreen();
}

std::optional<ScreenArea> Win32ScreenBackend::ClientAreaOnScreen(std::uint32_t window) {
    const HWND handle = os::win32::WindowFromId(window);
    RECT client{};
    if (!GetClientRect(handle, &client)) {
        Fail("GetClientRect");
        return std::nullopt;
    }
    POINT origin{0, 0};
    if (!ClientToScreen(handle, &origin)) {
        Fail("ClientToScreen");
        return std::nullopt;
    }
    return ScreenArea{origin.x, origin.y, client.right - client.left, client.bottom - client.top};
}

bool Win32ScreenBackend::ReserveSection(int widthPx, int heightPx) {
    if (m_section && widthPx <= m_sectionWidthPx && heightPx <= m_sectionHeightPx) return true;
    widthPx = std::max(widthPx, m_sectionWidthPx);
    heightPx = std::max(heightPx, m_sectionHeightPx);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = widthPx;
    info.bmiHeader.biHeight = -heightPx;  // negative: the first row is the top one
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    os::win32::OwnedBitmap section(
        CreateDIBSection(m_memoryDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section) return Fail("CreateDIBSection");
    if (SelectObject(m_memoryDc.get(), section.get()) == nullptr) return Fail("SelectObject");
    // The old section is out of the context now and goes.
    m_section = std::move(section);
    m_sectionPixels = static_cast<const std::uint32_t*>(bits);
    m_sectionWidthPx = widthPx;
    m_sectionHeightPx = heightPx;
    return true;
}

bool Win32ScreenBackend::Capture(const ScreenArea& area, Image& image) {
    // The far edges in 64 bits: an area far out must not wrap onto it.
    const ScreenArea screen = VirtualScreen();
    if (area.width <= 0 || area.height <= 0 || area.x < screen.x || area.y < screen.y ||
        std::int64_t{area.x} + area.width > std::int64_t{screen.x} + screen.width ||
        std::int64_t{area.y} + area.height > std::int64_t{screen.y} + screen.height) {
        m_lastError = "Capture failed: the area is not on the screen";
        return false;
    }
    if (!ReserveSection(area.width, area.height)) return false;
    const os::win32::OwnedScreenDc screenDc(GetDC(nullptr));
    if (!screenDc) return Fail("GetDC");
    // CAPTUREBLT takes layered windows along, as the user sees them.
    if (!BitBlt(m_memoryDc.get(), 0, 0, area.width, area.height, screenDc.get(), area.x, area.y,
                SRCCOPY | CAPTUREBLT)) {
        return Fail("BitBlt");
    }
    GdiFlush();  // the section is read directly: every drawing must be done
    image.width = area.width;
    image.height = area.height;
    image.hasAlpha = false;
    image.pixels.resize(static_cast<std::size_t>(area.width) * area.height);
    for (int row = 0; row < area.height; ++row) {
        const std::uint32_t* from =
            m_sectionPixels + static_cast<std::size_t>(row) * m_sectionWidthPx;
        std::uint32_t* to = image.pixels.data() + static_cast<std::size_t>(row) * area.width;
        // GDI leaves the fourth byte 0; a capture is opaque.
        for (int column = 0; column < area.width; ++column) to[column] = from[column] | kOpaque;
    }
    return true;
}

bool Win32ScreenBackend::SendInputs(INPUT* inputs, UINT count) {
    if (SendInput(count, inputs, sizeof(INPUT)) != count) return Fail("SendInput");
    return true;
}

bool Win32ScreenBackend::MovePointer(int screenX, int screenY) {
    INPUT move = os::win32::AbsoluteMoveInput(screenX, screenY);
    m_movedTo.reset();
    if (!SendInputs(&move, 1)) return false;
    m_movedTo = POINT{screenX, screenY};
    return true;
}

bool Win32ScreenBackend::ClickLeft() {
    // Deliberate: after a move, the press and the release carry its point.
    // Under Wine another process's window can report a pointer motion late,
    // putting the pointer back where it was before the move; a button event
    // without a point is then made there, on whatever lies there. The same
    // holds when a hand moves the mouse between the move and the click: the
    // click still lands where the engine meant it to.
    const auto button = [this](DWORD flags) {
        return m_movedTo ? os::win32::AbsoluteMoveInput(m_movedTo->x, m_movedTo->y, flags)
                         : os::win32::MouseButtonInput(flags);
    };
    INPUT click[] = {button(MOUSEEVENTF_LEFTDOWN), button(MOUSEEVENTF_LEFTUP)};
    return SendInputs(click, 2);
}

std::uint32_t Win32ScreenBackend::ApplicationWindowAtPointer() {
    POINT pointer{};
    if (!GetCursorPos(&pointer)) {
        Fail("GetCursorPos");
        return 0;
    }
    const HWND window = WindowFromPoint(pointer);
    return window == nullptr ? 0 : os::win32::IdFromWindow(GetAncestor(window, GA_ROOT));
}

std::optional<ScreenPoint> Win32ScreenBackend::PointerPosition() {
    POINT pointer{};
    if (!GetCursorPos(&pointer)) {
        Fail("GetCursorPos");
        return std::nullopt;
    }
    return ScreenPoint{pointer.x, pointer.y};
}

bool Win32ScreenBackend::WindowShowsAt(std::uint32_t window, ScreenPoint point) {
    // The window the system would give the click, or its top-level window,
    // is the bound one, or lies inside it.
    const HWND bound = os::win32::WindowFromId(window);
    const HWND shown = WindowFromPoint(POINT{point.x, point.y});
    if (shown == nullptr) return false;
    return shown == bound || IsChild(bound, shown) || GetAncestor(shown, GA_ROOT) == bound;
}

}  // namespace pxengine::win32
