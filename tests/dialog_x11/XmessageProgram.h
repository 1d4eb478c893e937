#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tests/x11/support/ChildProcess.h"

namespace dialogx11 {

// xmessage, the stock X11 message box: a text label on top and buttons
// below, each a widget with a window of its own inside the top-level one.
class XmessageProgram {
public:
    // The box at (x, y) with `message` and the buttons "Accept" and
    // "Decline". Null (with a test failure) when its window did not come up.
    static std::unique_ptr<XmessageProgram> Start(const std::string& display, int x, int y,
                                                  const std::string& message);

    XmessageProgram(x11test::ChildProcess process, std::uint32_t window);

    // The top-level window, the one a window manager manages.
    std::uint32_t Window() const { return m_window; }

private:
    x11test::ChildProcess m_process;
    std::uint32_t m_window;
};

}  // namespace dialogx11
