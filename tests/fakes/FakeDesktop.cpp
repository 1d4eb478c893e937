/*
 * Keeps a pointer position, a stack of windows and an executable path in memory and answers
 * desktop queries from them. Tests change the state through the setters while the code under test
 * queries it, possibly on other threads, so each method here that is called from outside takes the
 * mutex for its whole run.
 */
#include "tests/fakes/FakeDesktop.h"

#include <algorithm>
#include <ranges>

namespace platform {

void FakeDesktop::SetCursorPos(std::optional<ScreenPoint> position) {
    std::lock_guard lock(m_mutex);
    m_cursor = position;
}

void FakeDesktop::AddWindow(WindowId window, ScreenRect outerRect, int clientWidthPx,
                            int clientHeightPx, std::string title) {
    std::lock_guard lock(m_mutex);
    // The end of the vector is the top of the stack.
    m_windows.push_back({window, outerRect, clientWidthPx, clientHeightPx, std::move(title)});
}

void FakeDesktop::RemoveWindow(WindowId window) {
    std::lock_guard lock(m_mutex);
    // An id that is not there is simply ignored.
    std::erase_if(m_windows, [window](const FakeWindow& w) { return w.id == window; });
}

void FakeDesktop::SetExecutablePath(std::string path) {
    std::lock_guard lock(m_mutex);
    m_executablePath = std::move(path);
}

std::optional<ScreenPoint> FakeDesktop::CursorPos() {
    std::lock_guard lock(m_mutex);
    return m_cursor;
}

WindowId FakeDesktop::WindowFromPoint(ScreenPoint point) {
    std::lock_guard lock(m_mutex);
    // Goes from the last window added to the first, so the topmost one wins. Left and top edges
    // belong to a window, right and bottom do not: one spanning 0 to 100 holds 99 but not 100.
    auto topmost =
        std::ranges::find_if(m_windows | std::views::reverse, [point](const FakeWindow& w) {
            return point.x >= w.outerRect.left && point.x < w.outerRect.right &&
                   point.y >= w.outerRect.top && point.y < w.outerRect.bottom;
        });
    // Zero stands for no window at that point.
    return topmost == (m_windows | std::views::reverse).end() ? 0 : topmost->id;
}

std::optional<ScreenRect> FakeDesktop::ClientRect(WindowId window) {
    std::lock_guard lock(m_mutex);
    const FakeWindow* found = Find(window);
    if (found == nullptr) {
        return std::nullopt;
    }
    // Starts at 0, 0 because it is relative to the client area, not the screen.
    return ScreenRect{0, 0, found->clientWidthPx, found->clientHeightPx};
}

std::optional<ScreenRect> FakeDesktop::WindowRect(WindowId window) {
    std::lock_guard lock(m_mutex);
    const FakeWindow* found = Find(window);
    if (found == nullptr) {
        return std::nullopt;
    }
    return found->outerRect;
}

std::string FakeDesktop::WindowTitle(WindowId window) {
    std::lock_guard lock(m_mutex);
    const FakeWindow* found = Find(window);
    return found == nullptr ? std::string() : found->title;
}

std::string FakeDesktop::ExecutablePath() {
    std::lock_guard lock(m_mutex);
    return m_executablePath;
}

// The caller must hold m_mutex and keep it while using the pointer, since adding or removing a
// window can move the elements.
const FakeDesktop::FakeWindow* FakeDesktop::Find(WindowId window) const {
    auto found = std::ranges::find(m_windows, window, &FakeWindow::id);
    return found == m_windows.end() ? nullptr : &*found;
}

}  // namespace platform
