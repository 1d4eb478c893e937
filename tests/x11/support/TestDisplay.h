#pragma once

#include <memory>
#include <optional>
#include <string>

#include "tests/x11/support/ChildProcess.h"

namespace x11test {

// An X server of the test's own (Xvfb on a free display number), with a
// window manager on it if asked for. Starting it points $DISPLAY at it, so
// code that opens "the display" and child processes find it.
class TestDisplay {
public:
    struct Options {
        int widthPx = 1280;
        int heightPx = 800;
        bool windowManager = false;
    };

    // Null when Xvfb (or the window manager) did not come up; `failure` says why.
    static std::unique_ptr<TestDisplay> Start(const Options& options, std::string& failure);
    // A 1280x800 display, with or without a window manager, started on first
    // use and kept for the rest of the test program; $DISPLAY is pointed at it.
    static TestDisplay* Shared(bool windowManager, std::string& failure);

    TestDisplay(ChildProcess server, std::string name);
    ~TestDisplay();

    const std::string& Name() const { return m_name; }
    bool HasWindowManager() const { return m_windowManager.has_value(); }
    // The X server dies at once, as a crash would end it; every client's
    // connection breaks.
    void KillServer() { m_server.Kill(); }

private:
    bool StartWindowManager(std::string& failure);

    // Declared first so that it is ended last, after the window manager.
    ChildProcess m_server;
    std::string m_name;
    std::optional<ChildProcess> m_windowManager;
};

}  // namespace x11test
