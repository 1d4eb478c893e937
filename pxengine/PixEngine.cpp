#include "pxengine/PixEngine.h"

#include <limits>

#include "os/Utf8Path.h"
#include "pxengine/MatchRule.h"

namespace pxengine {

namespace {

constexpr int kNotFound = -1;

// Runs `work`, turning anything it throws into `failure`: a failed call must
// never take the tool down.
template <class Result, class Work>
Result Guarded(Result failure, Work&& work) {
    try {
        return work();
    } catch (...) {
        return failure;
    }
}

PixelRect RectOf(const ScreenArea& area) {
    return {area.x, area.y, area.x + area.width, area.y + area.height};
}

}  // namespace

PixEngine::PixEngine(std::unique_ptr<ScreenBackend> backend, std::uint32_t randomSeed)
    : m_backend(std::move(backend)), m_random(randomSeed) {}

int PixEngine::SetPictureFolder(const std::string& folder) {
    return Guarded(0, [&] {
        m_pictureFolder = folder;
        return 1;
    });
}

int PixEngine::ClickLeft() {
    return Guarded(0, [&] { return m_backend->ClickLeft() ? 1 : 0; });
}

int PixEngine::ReleaseWindow() {
    m_boundWindow.reset();
    return 1;
}

int PixEngine::WindowAtPointer() {
    return Guarded(0, [&] { return static_cast<int>(m_backend->ApplicationWindowAtPointer()); });
}

int PixEngine::AttachWindow(int window, const std::string& displayMode,
                            const std::string& mouseMode, const std::string& keypadMode, int mode) {
    return Guarded(0, [&] {
        if (displayMode != "normal" || mouseMode != "windows" || keypadMode != "windows" ||
            mode != 0) {
            return 0;
        }
        const auto id = static_cast<std::uint32_t>(window);
        if (!m_backend->ClientAreaOnScreen(id)) {
            return 0;
        }
        m_boundWindow = id;
        return 1;
    });
}

std::optional<ScreenArea> PixEngine::Frame() {
    return m_boundWindow ? m_backend->ClientAreaOnScreen(*m_boundWindow)
                         : m_backend->ScreenBounds();
}

bool PixEngine::MoveInFrame(std::int64_t x, std::int64_t y) {
    const std::optional<ScreenArea> frame = Frame();
    if (!frame) {
        return false;
    }
    const std::int64_t screenX = frame->x + x;
    const std::int64_t screenY = frame->y + y;
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (screenX < kMin || screenX > kMax || screenY < kMin || screenY > kMax) {
        return false;
    }
    return m_backend->MovePointer(static_cast<int>(screenX), static_cast<int>(screenY));
}

int PixEngine::MovePointerTo(int x, int y) {
    return Guarded(0, [&] { return MoveInFrame(x, y) ? 1 : 0; });
}

std::string PixEngine::MovePointerIntoBox(int x, int y, int width, int height) {
    return Guarded(std::string(), [&] {
        if (width > 0 && height > 0) {
            std::uniform_int_distribution<int> column(0, width - 1);
            std::uniform_int_distribution<int> row(0, height - 1);
            const std::int64_t offsetX = column(m_random);
            const std::int64_t offsetY = row(m_random);
            MoveInFrame(x + offsetX, y + offsetY);
        }
        return std::string();
    });
}

int PixEngine::FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                               const std::string& deltaColor, double similarity, int direction,
                               int& x, int& y) {
    // Only the row-major search order is defined.
    if (direction != 0) {
        return kNotFound;
    }
    return Guarded(kNotFound, [&] {
        return Find({x1, y1, x2, y2}, pictureFile, deltaColor, similarity, x, y);
    });
}

int PixEngine::Find(const PixelRect& requested, const std::string& pictureFile,
                    const std::string& deltaColor, double similarity, int& x, int& y) {
    const std::optional<ColorDelta> delta = ParseColorDelta(deltaColor);
    if (!delta || !IsValidSimilarity(similarity)) {
        return kNotFound;
    }
    std::string error;
    const std::shared_ptr<const Image> picture =
        m_pictures.Get(os::JoinUtf8Path(m_pictureFolder, pictureFile), error);
    const std::optional<ScreenArea> frame = Frame();
    if (!picture || !frame) {
        return kNotFound;
    }
    // The area in the frame's coordinates, then on the screen; a bound window
    // partly off the screen can only be searched where it is on it.
    PixelRect area = Intersect(requested, {0, 0, frame->width, frame->height});
    PixelRect onScreen = {frame->x + area.left, frame->y + area.top, frame->x + area.right,
                          frame->y + area.bottom};
    if (m_boundWindow) {
        const std::optional<ScreenArea> screen = m_backend->ScreenBounds();
        if (!screen) {
            return kNotFound;
        }
        onScreen = Intersect(onScreen, RectOf(*screen));
    }
    if (onScreen.WidthPx() < picture->width || onScreen.HeightPx() < picture->height) {
        return kNotFound;
    }
    const ScreenArea captureArea{onScreen.left, onScreen.top, onScreen.WidthPx(),
                                 onScreen.HeightPx()};
    if (!m_backend->Capture(captureArea, m_capture) || m_capture.width != captureArea.width ||
        m_capture.height != captureArea.height) {
        return kNotFound;
    }
    const std::optional<PictureMatch> found = m_finder.Find(
        m_capture, {0, 0, m_capture.width, m_capture.height}, *picture, *delta, similarity);
    if (!found) {
        return kNotFound;
    }
    x = onScreen.left - frame->x + found->position.x;
    y = onScreen.top - frame->y + found->position.y;
    return 0;
}

}  // namespace pxengine
