/*
 * Passes two families of operations, an int/string one and a typed one, to the single engine held
 * here. Nearly every operation goes through Invoke, which holds the lock for the whole call and
 * replaces a missing engine or an exception with the fallback its caller chose. The int family
 * flattens the engine's result to a number, while the typed family wraps it in an optional: empty
 * means no engine answered, filled may still carry the engine's own failure. Arguments that the
 * engine's interface has no place for are checked before Invoke.
 */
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

// Looks only at success, so the reason for a failure is dropped here.
template <class T>
int OneOrZero(const EngineResult<T>& result) {
    return result ? 1 : 0;
}

}  // namespace

void EngineDriver::CreateDispatch(std::unique_ptr<AutomationEngine> engine) {
    std::lock_guard lock(m_mutex);
    // An engine already held is destroyed by this assignment, under the lock, so no call can be
    // inside it.
    m_engine = std::move(engine);
}

void EngineDriver::ReleaseDispatch() {
    // Declared outside the locked block so that the engine's destructor runs after the mutex is
    // free; other threads already find no engine by then.
    std::unique_ptr<AutomationEngine> released;
    {
        std::lock_guard lock(m_mutex);
        released = std::move(m_engine);
    }
}

// The answer may be out of date once the lock is gone, so Invoke tests the engine again for
// itself.
bool EngineDriver::IsConnected() const {
    std::lock_guard lock(m_mutex);
    return m_engine != nullptr;
}

// The mutex is not recursive: `call` must use the engine it is given and never another locking
// method of this driver, or the thread deadlocks.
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
        // An id above 0x7FFFFFFF comes out negative, 0x80000001 as -2147483647; AttachWindow's
        // cast back to unsigned restores it.
        return window ? static_cast<int>(window->value) : 0;
    });
}

int EngineDriver::FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                                  const std::string& deltaColor, double similarity, int direction,
                                  int& x, int& y) {
    if (direction != 0) return kNotFound;
    // FindPicture takes the lock itself, so this call must stay outside Invoke.
    const Answer<pxengine::PictureHit> hit =
        FindPicture(x1, y1, x2, y2, pictureFile, deltaColor, similarity);
    // The first test catches an engine that gave no answer, the second a search that ended without
    // a hit; both become -1.
    if (!hit || !*hit) return kNotFound;
    x = (*hit)->x;
    y = (*hit)->y;
    return kFound;
}

EngineDriver::Answer<pxengine::PictureHit> EngineDriver::FindPicture(int x1, int y1, int x2, int y2,
                                                                     const std::string& pictureFile,
                                                                     const std::string& deltaColor,
                                                                     double similarity) {
    const std::optional<pxengine::ColorDelta> delta = pxengine::ParseColorDelta(deltaColor);
    // Decided before Invoke, so a malformed delta gives a filled answer with BadRequest even when
    // no engine is connected.
    if (!delta) return EngineResult<pxengine::PictureHit>(pxengine::EngineFailure::BadRequest);
    return Invoke(Answer<pxengine::PictureHit>(), [&](AutomationEngine& e) {
        return Answer<pxengine::PictureHit>(
            e.FindPicture({x1, y1, x2, y2}, pictureFile, *delta, similarity));
    });
}

EngineDriver::Answer<pxengine::EnginePoint> EngineDriver::MovePointerIntoBox(
    const pxengine::ClickBox& box) {
    return Invoke(Answer<pxengine::EnginePoint>(), [&](AutomationEngine& e) {
        return Answer<pxengine::EnginePoint>(e.MovePointerIntoBox(box));
    });
}

EngineDriver::Answer<pxengine::Done> EngineDriver::ClickLeftAt(pxengine::EnginePoint point) {
    return Invoke(Answer<pxengine::Done>(), [&](AutomationEngine& e) {
        return Answer<pxengine::Done>(e.ClickLeftAt(point));
    });
}

EngineDriver::Answer<pxengine::PointerPlace> EngineDriver::Pointer() {
    return Invoke(Answer<pxengine::PointerPlace>(),
                  [](AutomationEngine& e) { return Answer<pxengine::PointerPlace>(e.Pointer()); });
}

EngineDriver::Answer<pxengine::Done> EngineDriver::MovePointerOnScreen(
    pxengine::ScreenPoint point) {
    return Invoke(Answer<pxengine::Done>(), [&](AutomationEngine& e) {
        return Answer<pxengine::Done>(e.MovePointerOnScreen(point));
    });
}

std::string EngineDriver::MovePointerIntoBox(int x, int y, int width, int height) {
    return Invoke(std::string(), [&](AutomationEngine& e) {
        // The engine's result is discarded, so a caller of this overload cannot tell a move from a
        // failure.
        e.MovePointerIntoBox({x, y, width, height});
        return std::string();
    });
}

int EngineDriver::AttachWindow(int window, const std::string& displayMode,
                               const std::string& mouseMode, const std::string& keypadMode,
                               int mode) {
    // The comparison is exact, so "Normal" is refused. The engine is passed the window alone, and
    // without this test other modes would be silently ignored.
    if (displayMode != kDisplayMode || mouseMode != kMouseMode || keypadMode != kKeypadMode ||
        mode != kAttachMode) {
        return 0;
    }
    return Invoke(0, [&](AutomationEngine& e) {
        return OneOrZero(e.AttachWindow(pxengine::WindowId{static_cast<std::uint32_t>(window)}));
    });
}

EngineDriver::Answer<pxengine::PictureCheck> EngineDriver::CheckPicture(
    int x1, int y1, int x2, int y2, const std::string& pictureFile) {
    return Invoke(Answer<pxengine::PictureCheck>(), [&](AutomationEngine& e) {
        return Answer<pxengine::PictureCheck>(e.CheckPicture({x1, y1, x2, y2}, pictureFile));
    });
}
