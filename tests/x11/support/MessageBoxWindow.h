#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>

#include "pxengine/PixelRect.h"
#include "tests/x11/support/TestWindow.h"

namespace x11test {

// A message box of the test's own, built as a toolkit builds one: a grey
// top-level window with a framed white label of black text on top and two
// white rounded buttons with black text below, "Accept" and "Decline". The
// label and the buttons are child windows that get their own button events.
// Text is drawn in stroke letters, so the box looks the same everywhere. It
// lives on a connection of its own, as another program's window would.
class MessageBoxWindow {
public:
    static constexpr int kWidthPx = 247;
    static constexpr int kHeightPx = 68;
    // Where the parts lie in the box's client area.
    static constexpr pxengine::PixelRect kLabel{5, 5, 242, 31};
    static constexpr pxengine::PixelRect kAccept{5, 38, 75, 63};
    static constexpr pxengine::PixelRect kDecline{80, 38, 150, 63};

    // The box asked for at (x, y); shown with all its parts when it
    // returns, null if that did not happen.
    static std::unique_ptr<MessageBoxWindow> Open(const std::string& display, int x, int y);

    MessageBoxWindow(std::unique_ptr<TestWindow> box, xcb_window_t label, xcb_window_t accept,
                     xcb_window_t decline);

    // The top-level window; its button events include those of the parts.
    TestWindow& Box() { return *m_box; }
    xcb_window_t Label() const { return m_label; }
    xcb_window_t Accept() const { return m_accept; }
    // "box", "label", "Accept" or "Decline" for the window of a button event.
    std::string PartName(std::uint32_t window) const;

private:
    std::unique_ptr<TestWindow> m_box;
    xcb_window_t m_label;
    xcb_window_t m_accept;
    xcb_window_t m_decline;
};

}  // namespace x11test
