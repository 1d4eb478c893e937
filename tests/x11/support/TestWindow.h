#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/x11/xcb/XcbConnection.h"
#include "pxengine/Image.h"

namespace x11test {

struct ScreenPosition {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPosition&) const = default;
};

struct ButtonEvent {
    bool press = false;
    int button = 0;
    int windowX = 0;
    int windowY = 0;
    int screenX = 0;
    int screenY = 0;
    // The window the event went to: the deepest one under the pointer that
    // asked for button events.
    std::uint32_t window = 0;
    bool operator==(const ButtonEvent&) const = default;
};

void PrintTo(const ButtonEvent& event, std::ostream* out);
void PrintTo(const ScreenPosition& position, std::ostream* out);

// A plain top-level window of a test, on a connection of its own as another
// program's window would be, showing a given picture and recording the
// button events it receives.
class TestWindow {
public:
    // A window of the content's size showing it, asked for at (x, y).
    // Mapped and painted when it returns; null if that did not happen.
    static std::unique_ptr<TestWindow> Open(const std::string& display, int x, int y,
                                            const pxengine::Image& content, int borderPx = 0);

    TestWindow(std::unique_ptr<platform::x11::XcbConnection> connection, xcb_window_t window);
    ~TestWindow();

    xcb_window_t Id() const { return m_window; }
    // A mapped child window filled with one colour, at (x, y) in this window;
    // button events over it go to this window. Each child is shown when it
    // returns; none (0) if that did not happen.
    xcb_window_t AddChild(int x, int y, int widthPx, int heightPx, std::uint32_t colour);
    // A mapped child window of the content's size showing it, at (x, y) in
    // this window, that gets its own button events, as a toolkit's widget does.
    xcb_window_t AddChild(int x, int y, const pxengine::Image& content);
    // The screen position of the window's inside; a window manager may have
    // put it elsewhere than asked.
    ScreenPosition Origin();
    ScreenPosition Pointer();
    // Puts the pointer there without XTest, as a user would.
    void WarpPointer(int screenX, int screenY);
    // The window goes away as when its program ends; returns once the
    // server has done it.
    void Destroy();
    // Every button event received so far, once there are `count` of them or
    // the timeout has passed.
    std::vector<ButtonEvent> WaitForButtonEvents(std::size_t count,
                                                 std::chrono::milliseconds timeout);
    // Every button event received so far, without waiting for more.
    std::vector<ButtonEvent> ButtonEventsSoFar();
    // Every button event received so far, once `enough` holds for them or the
    // timeout has passed.
    std::vector<ButtonEvent> WaitForButtonEventsUntil(
        const std::function<bool(const std::vector<ButtonEvent>&)>& enough,
        std::chrono::milliseconds timeout);

private:
    xcb_window_t CreateChild(int x, int y, int widthPx, int heightPx, std::uint32_t valueMask,
                             const std::uint32_t* values);
    bool WaitForExpose(xcb_window_t window);
    void Sync();

    std::unique_ptr<platform::x11::XcbConnection> m_connection;
    xcb_window_t m_window;
    bool m_destroyed = false;
    std::vector<ButtonEvent> m_buttonEvents;
};

}  // namespace x11test
