// The desktop's windows on an X server ($DISPLAY).
#include <thread>

#include "app/MainDialogTemplate.h"
#include "tools/pixhound-drive/DesktopWindows.h"
#include "tools/pixhound-drive/DialogControls.h"
#include "tools/pixhound-drive/DriveError.h"
#include "tools/pixhound-drive/OpenDisplay.h"
#include "tools/pixhound-drive/WindowLookup.h"

namespace drive {
namespace {

// Openbox announces itself a moment before it handles map requests.
constexpr auto kWindowManagerSettle = std::chrono::milliseconds(500);

// A missing rectangle stays missing, so a window that has gone reaches the caller as nullopt.
// Width and height are copied rather than right() and bottom(), since QRect counts those as the
// last pixel inside while ScreenRect::Right() is one past it.
std::optional<ScreenRect> FromQt(const std::optional<QRect>& rect) {
    if (!rect) {
        return std::nullopt;
    }
    return ScreenRect{rect->x(), rect->y(), rect->width(), rect->height()};
}

}  // namespace

struct DesktopWindows::Native {
    Native() : connection(OpenDisplay()), windows(*connection) {}

    // Must stay declared before windows, which is built from *connection. Members are destroyed in
    // reverse order, so the connection also outlives the lookup.
    std::unique_ptr<platform::x11::XcbConnection> connection;
    WindowLookup windows;
};

DesktopWindows::DesktopWindows() : m_native(std::make_unique<Native>()) {}

DesktopWindows::~DesktopWindows() = default;

WindowId DesktopWindows::FindByTitle(const std::string& title) {
    return m_native->windows.FindByTitle(title);
}

WindowId DesktopWindows::WaitForTitle(const std::string& title, std::chrono::milliseconds timeout) {
    return m_native->windows.WaitForTitle(title, timeout);
}

std::optional<ScreenRect> DesktopWindows::ClientArea(WindowId window) {
    return FromQt(m_native->windows.ClientArea(window));
}

std::optional<ScreenRect> DesktopWindows::Frame(WindowId window) {
    return FromQt(m_native->windows.Frame(window));
}

ScreenPoint DesktopWindows::ControlClickPoint(WindowId dialog, int controlId) {
    // Qt lays the dialog out from its template in dialog units; the window's
    // size tells which base units it took.
    const auto client = m_native->windows.ClientArea(dialog);
    if (!client) {
        throw DriveError("the window titled \"" + std::string(MainDialogTemplate().caption) +
                         "\" has gone away");
    }
    // The base units are worked out anew from the present size at each call. ClickPoint already
    // adds the client area's top left corner, so the result is a screen point and needs no further
    // offset.
    const QPoint point = DialogControls(*client).ClickPoint(controlId);
    return {point.x(), point.y()};
}

ScreenRect DesktopWindows::Screen() {
    const xcb_screen_t& screen = m_native->connection->Screen();
    return {0, 0, screen.width_in_pixels, screen.height_in_pixels};
}

void DesktopWindows::Move(WindowId window, ScreenPoint frameTopLeft) {
    m_native->windows.Move(window, QPoint(frameTopLeft.x, frameTopLeft.y));
}

void DesktopWindows::RequestClose(WindowId window) {
    m_native->windows.RequestClose(window);
}

void DesktopWindows::WaitForWindowManager(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The announcement is looked for before the deadline, so a manager that is already there
    // passes even with a zero timeout. The settling pause is not part of the timeout: with 2000
    // ms, the call can take about 2500 ms.
    while (!m_native->windows.WindowManagerAnnounced()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            throw DriveError("no window manager came up");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(kWindowManagerSettle);
}

}  // namespace drive
