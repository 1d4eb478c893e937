#include "engine/EngineDriver.h"

EngineDriver g_engine;

void EngineDriver::CreateDispatch(std::unique_ptr<pxengine::AutomationEngine> engine) {
    std::lock_guard lock(m_mutex);
    m_engine = std::move(engine);
}

void EngineDriver::ReleaseDispatch() {
    std::unique_ptr<pxengine::AutomationEngine> released;
    {
        std::lock_guard lock(m_mutex);
        released = std::move(m_engine);
    }
}

bool EngineDriver::IsConnected() const {
    std::lock_guard lock(m_mutex);
    return m_engine != nullptr;
}

template <class Result, class Call>
Result EngineDriver::Invoke(Result noResult, Call&& call) {
    std::lock_guard lock(m_mutex);
    if (!m_engine) return noResult;
    // An engine fault must not end the process, least of all on a worker
    // where nothing would catch it: it counts as no result.
    try {
        return call(*m_engine);
    } catch (...) {
        return noResult;
    }
}

int EngineDriver::SetPictureFolder(const std::string& folder) {
    return Invoke(0, [&](pxengine::AutomationEngine& e) { return e.SetPictureFolder(folder); });
}

int EngineDriver::ClickLeft() {
    return Invoke(0, [](pxengine::AutomationEngine& e) { return e.ClickLeft(); });
}

int EngineDriver::MovePointerTo(int x, int y) {
    return Invoke(0, [&](pxengine::AutomationEngine& e) { return e.MovePointerTo(x, y); });
}

int EngineDriver::ReleaseWindow() {
    return Invoke(0, [](pxengine::AutomationEngine& e) { return e.ReleaseWindow(); });
}

int EngineDriver::WindowAtPointer() {
    return Invoke(0, [](pxengine::AutomationEngine& e) { return e.WindowAtPointer(); });
}

int EngineDriver::FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                                  const std::string& deltaColor, double similarity, int direction,
                                  int& x, int& y) {
    return Invoke(-1, [&](pxengine::AutomationEngine& e) {
        return e.FindImageInRect(x1, y1, x2, y2, pictureFile, deltaColor, similarity, direction, x,
                                 y);
    });
}

std::string EngineDriver::MovePointerIntoBox(int x, int y, int width, int height) {
    return Invoke(std::string(), [&](pxengine::AutomationEngine& e) {
        return e.MovePointerIntoBox(x, y, width, height);
    });
}

int EngineDriver::AttachWindow(int window, const std::string& displayMode,
                               const std::string& mouseMode, const std::string& keypadMode,
                               int mode) {
    return Invoke(0, [&](pxengine::AutomationEngine& e) {
        return e.AttachWindow(window, displayMode, mouseMode, keypadMode, mode);
    });
}
