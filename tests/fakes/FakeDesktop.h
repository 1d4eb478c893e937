#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/Desktop.h"

namespace platform {

// A desktop for tests: the pointer, the windows and the executable path are
// whatever the test sets. Safe to use from several threads.
class FakeDesktop : public Desktop {
public:
    // Nullopt makes CursorPos fail, as it does when the server is gone.
    void SetCursorPos(std::optional<ScreenPoint> position);
    // A window whose outer rectangle (screen coordinates) holds a client area
    // of the given size. Windows added later lie above earlier ones, so a
    // child is added after its parent.
    void AddWindow(WindowId window, ScreenRect outerRect, int clientWidthPx, int clientHeightPx,
                   std::string title = {});
    // The window vanishes: every query about it fails from now on.
    void RemoveWindow(WindowId window);
    void SetExecutablePath(std::string path);
    // A desktop in a Wayland session.
    void SetOnlyX11ProgramsReachable(bool only) { m_onlyX11 = only; }

    std::optional<ScreenPoint> CursorPos() override;
    WindowId WindowFromPoint(ScreenPoint point) override;
    std::optional<ScreenRect> ClientRect(WindowId window) override;
    std::optional<ScreenRect> WindowRect(WindowId window) override;
    std::string WindowTitle(WindowId window) override;
    std::string ExecutablePath() override;
    bool OnlyX11ProgramsReachable() override { return m_onlyX11; }

private:
    struct FakeWindow {
        WindowId id = 0;
        ScreenRect outerRect;
        int clientWidthPx = 0;
        int clientHeightPx = 0;
        std::string title;
    };
    const FakeWindow* Find(WindowId window) const;

    std::mutex m_mutex;
    std::optional<ScreenPoint> m_cursor = ScreenPoint{};
    std::vector<FakeWindow> m_windows;
    std::string m_executablePath;
    std::atomic<bool> m_onlyX11{false};
};

}  // namespace platform
