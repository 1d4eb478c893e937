#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/x11/support/ChildProcess.h"

namespace dialogx11 {

// A stock X11 program of the toolkit's own kind (xmessage, xcalc): each
// widget a window of its own inside the top-level one, and the toolkit's
// options -name and -geometry understood.
class StockProgram {
public:
    // xmessage, the message box: at (x, y) with `message` and the buttons
    // "Accept" and "Decline".
    static std::unique_ptr<StockProgram> Xmessage(const std::string& display, int x, int y,
                                                  const std::string& message);
    // xcalc, the calculator, at (x, y).
    static std::unique_ptr<StockProgram> Xcalc(const std::string& display, int x, int y);
    // `argv` with its top-level window at (x, y). Null (with a test failure)
    // when its window did not come up.
    static std::unique_ptr<StockProgram> Start(const std::string& display, int x, int y,
                                               std::vector<std::string> argv);

    StockProgram(x11test::ChildProcess process, std::uint32_t window);

    // The top-level window, the one a window manager manages.
    std::uint32_t Window() const { return m_window; }

private:
    x11test::ChildProcess m_process;
    std::uint32_t m_window;
};

}  // namespace dialogx11
