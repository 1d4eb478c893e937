#include "pxengine/PixEngine.h"

#include <limits>

#include "os/Utf8Path.h"
#include "pxengine/MatchRule.h"

namespace pxengine {

namespace {

// Runs `work`, turning anything it throws into BackendFailed: a failed call
// must never take the tool down.
template <class Work>
auto Guarded(Work&& work) -> decltype(work()) {
    try {
        return work();
    } catch (...) {
        return EngineFailure::BackendFailed;
    }
}

EngineStatus BackendAnswer(bool done) {
    if (!done) {
        return EngineFailure::BackendFailed;
    }
    return Done{};
}

PixelRect RectOf(const ScreenArea& area) {
    return {area.x, area.y, area.x + area.width, area.y + area.height};
}

}  // namespace

PixEngine::PixEngine(std::unique_ptr<ScreenBackend> backend, std::uint32_t randomSeed)
    : m_backend(std::move(backend)), m_random(randomSeed) {}

EngineStatus PixEngine::SetPictureFolder(const std::string& folder) {
    return Guarded([&]() -> EngineStatus {
        m_pictureFolder = folder;
        return Done{};
    });
}

EngineStatus PixEngine::ClickLeft() {
    return Guarded([&]() -> EngineStatus {
        // Deliberate: a click while bound needs the bound window. When it has
        // gone since the search that found where to click, the move before
        // this click failed too and left the pointer wherever it was, over
        // whatever now lies there; the click is not made.
        if (m_boundWindow && !m_backend->ClientAreaOnScreen(*m_boundWindow)) {
            return EngineFailure::WindowGone;
        }
        return BackendAnswer(m_backend->ClickLeft());
    });
}

EngineStatus PixEngine::ReleaseWindow() {
    m_boundWindow.reset();
    return Done{};
}

EngineResult<WindowId> PixEngine::WindowAtPointer() {
    return Guarded([&]() -> EngineResult<WindowId> {
        const std::uint32_t window = m_backend->ApplicationWindowAtPointer();
        if (window == 0) {
            return EngineFailure::NotFound;
        }
        return WindowId{window};
    });
}

EngineStatus PixEngine::AttachWindow(WindowId window) {
    return Guarded([&]() -> EngineStatus {
        if (!m_backend->ClientAreaOnScreen(window.value)) {
            return EngineFailure::WindowGone;
        }
        m_boundWindow = window.value;
        return Done{};
    });
}

EngineResult<ScreenArea> PixEngine::Frame() {
    if (m_boundWindow) {
        const std::optional<ScreenArea> client = m_backend->ClientAreaOnScreen(*m_boundWindow);
        if (!client) {
            return EngineFailure::WindowGone;
        }
        return *client;
    }
    const std::optional<ScreenArea> screen = m_backend->ScreenBounds();
    if (!screen) {
        return EngineFailure::BackendFailed;
    }
    return *screen;
}

EngineStatus PixEngine::MoveInFrame(std::int64_t x, std::int64_t y) {
    const EngineResult<ScreenArea> frame = Frame();
    if (!frame) {
        return *frame.Failure();
    }
    const std::int64_t screenX = frame->x + x;
    const std::int64_t screenY = frame->y + y;
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (screenX < kMin || screenX > kMax || screenY < kMin || screenY > kMax) {
        return EngineFailure::BadRequest;
    }
    return BackendAnswer(
        m_backend->MovePointer(static_cast<int>(screenX), static_cast<int>(screenY)));
}

EngineStatus PixEngine::MovePointerTo(int x, int y) {
    return Guarded([&] { return MoveInFrame(x, y); });
}

EngineStatus PixEngine::MovePointerIntoBox(int x, int y, int widthPx, int heightPx) {
    return Guarded([&]() -> EngineStatus {
        if (widthPx <= 0 || heightPx <= 0) {
            return EngineFailure::BadRequest;
        }
        std::uniform_int_distribution<int> column(0, widthPx - 1);
        std::uniform_int_distribution<int> row(0, heightPx - 1);
        const std::int64_t offsetX = column(m_random);
        const std::int64_t offsetY = row(m_random);
        return MoveInFrame(x + offsetX, y + offsetY);
    });
}

EngineResult<std::shared_ptr<const Image>> PixEngine::Picture(const std::string& pictureFile) {
    std::string error;
    return m_pictures.Get(os::JoinUtf8Path(m_pictureFolder, pictureFile), error);
}

EngineResult<DominantColour> PixEngine::InspectPicture(const std::string& pictureFile) {
    return Guarded([&]() -> EngineResult<DominantColour> {
        const EngineResult<std::shared_ptr<const Image>> loaded = Picture(pictureFile);
        if (!loaded) {
            return *loaded.Failure();
        }
        return FindDominantColour(**loaded);
    });
}

EngineResult<PictureHit> PixEngine::FindPicture(const PixelRect& area,
                                                const std::string& pictureFile,
                                                const ColorDelta& delta, double minShare) {
    return Guarded([&] { return Find(area, pictureFile, delta, minShare); });
}

EngineResult<PictureHit> PixEngine::Find(const PixelRect& requested, const std::string& pictureFile,
                                         const ColorDelta& delta, double minShare) {
    if (!IsValidSimilarity(minShare)) {
        return EngineFailure::BadRequest;
    }
    const EngineResult<std::shared_ptr<const Image>> loaded = Picture(pictureFile);
    if (!loaded) {
        return *loaded.Failure();
    }
    const Image& picture = **loaded;
    const EngineResult<ScreenArea> frame = Frame();
    if (!frame) {
        return *frame.Failure();
    }
    // The area in the frame's coordinates, then on the screen; a bound window
    // partly off the screen can only be searched where it is on it.
    PixelRect area = Intersect(requested, {0, 0, frame->width, frame->height});
    PixelRect onScreen = {frame->x + area.left, frame->y + area.top, frame->x + area.right,
                          frame->y + area.bottom};
    if (m_boundWindow) {
        const std::optional<ScreenArea> screen = m_backend->ScreenBounds();
        if (!screen) {
            return EngineFailure::BackendFailed;
        }
        onScreen = Intersect(onScreen, RectOf(*screen));
    }
    if (onScreen.WidthPx() < picture.width || onScreen.HeightPx() < picture.height) {
        return EngineFailure::NotFound;
    }
    const ScreenArea captureArea{onScreen.left, onScreen.top, onScreen.WidthPx(),
                                 onScreen.HeightPx()};
    if (!m_backend->Capture(captureArea, m_capture) || m_capture.width != captureArea.width ||
        m_capture.height != captureArea.height) {
        return EngineFailure::BackendFailed;
    }
    const std::optional<PictureMatch> found = m_finder.Find(
        m_capture, {0, 0, m_capture.width, m_capture.height}, picture, delta, minShare);
    if (!found) {
        return EngineFailure::NotFound;
    }
    return PictureHit{onScreen.left - frame->x + found->position.x,
                      onScreen.top - frame->y + found->position.y,
                      found->score,
                      picture.width,
                      picture.height,
                      minShare};
}

}  // namespace pxengine
