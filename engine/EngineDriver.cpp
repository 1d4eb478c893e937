#include "engine/EngineDriver.h"

#include <cstdint>
#include <string_view>

using pxengine::AutomationEngine;
using pxengine::EngineResult;

EngineDriver g_engine;

namespace {

// The one binding the engine knows: what is on screen, pointer and keys as
// ordinary input.
constexpr std::string_view kDisplayMode = "normal";
constexpr std::string_view kMouseMode = "windows";
constexpr std::string_view kKeypadMode = "windows";
constexpr int kAttachMode = 0;

constexpr int kFound = 0;
constexpr int kNotFound = -1;

template <class T>
int OneOrZero(const EngineResult<T>& result) {
    return result ? 1 : 0;
}

}  // namespace

void EngineDriver::CreateDispatch(std::unique_ptr<AutomationEngine> engine) {
    std::lock_guard lock(m_mutex);
    m_engine = std::move(engine);
}

void EngineDriver::ReleaseDispatch() {
    std::unique_ptr<AutomationEngine> released;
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
    return Invoke(0, [&](AutomationEngine& e) { return OneOrZero(e.SetPictureFolder(folder)); });
}

int EngineDriver::ClickLeft() {
    return Invoke(0, [](AutomationEngine& e) { return OneOrZero(e.ClickLeft()); });
}

int EngineDriver::MovePointerTo(int x, int y) {
    return Invoke(0, [&](AutomationEngine& e) { return OneOrZero(e.MovePointerTo(x, y)); });
}

int EngineDriver::ReleaseWindow() {
    return Invoke(0, [](AutomationEngine& e) { return OneOrZero(e.ReleaseWindow()); });
}

int EngineDriver::WindowAtPointer() {
    return Invoke(0, [](AutomationEngine& e) {
        const EngineResult<pxengine::WindowId> window = e.WindowAtPointer();
        return window ? static_cast<int>(window->value) : 0;
    });
}

int EngineDriver::FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                                  const std::string& deltaColor, double similarity, int direction,
                                  int& x, int& y) {
    SearchDetail unused;
    return FindImageInRect(x1, y1, x2, y2, pictureFile, deltaColor, similarity, direction, x, y,
                           unused);
}

int EngineDriver::FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                                  const std::string& deltaColor, double similarity, int direction,
                                  int& x, int& y, SearchDetail& detail) {
    detail.failure.reset();
    const std::optional<pxengine::ColorDelta> delta = pxengine::ParseColorDelta(deltaColor);
    if (!delta || direction != 0) {
        detail.failure = pxengine::EngineFailure::BadRequest;
        return kNotFound;
    }
    return Invoke(kNotFound, [&](AutomationEngine& e) {
        const EngineResult<pxengine::PictureHit> hit =
            e.FindPicture({x1, y1, x2, y2}, pictureFile, *delta, similarity);
        if (!hit) {
            detail.failure = hit.Failure();
            return kNotFound;
        }
        x = hit->x;
        y = hit->y;
        detail.score = hit->score;
        return kFound;
    });
}

std::string EngineDriver::MovePointerIntoBox(int x, int y, int width, int height) {
    return Invoke(std::string(), [&](AutomationEngine& e) {
        e.MovePointerIntoBox(x, y, width, height);
        return std::string();
    });
}

int EngineDriver::AttachWindow(int window, const std::string& displayMode,
                               const std::string& mouseMode, const std::string& keypadMode,
                               int mode) {
    if (displayMode != kDisplayMode || mouseMode != kMouseMode || keypadMode != kKeypadMode ||
        mode != kAttachMode) {
        return 0;
    }
    return Invoke(0, [&](AutomationEngine& e) {
        return OneOrZero(e.AttachWindow(pxengine::WindowId{static_cast<std::uint32_t>(window)}));
    });
}

std::optional<EngineResult<pxengine::DominantColour>> EngineDriver::InspectPicture(
    const std::string& pictureFile) {
    using Inspection = std::optional<EngineResult<pxengine::DominantColour>>;
    return Invoke(Inspection(),
                  [&](AutomationEngine& e) { return Inspection(e.InspectPicture(pictureFile)); });
}
