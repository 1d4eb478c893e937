#include "pxengine/PixEngine.h"

#include <algorithm>
#include <limits>

#include "os/Utf8Path.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PictureFile.h"
#include "pxengine/PlaceCount.h"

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

EngineResult<PixEngine::Frame> PixEngine::CurrentFrame() {
    const std::optional<ScreenArea> screen = m_backend->ScreenBounds();
    if (m_boundWindow) {
        const std::optional<ScreenArea> client = m_backend->ClientAreaOnScreen(*m_boundWindow);
        if (!client) {
            return EngineFailure::WindowGone;
        }
        if (!screen) {
            return EngineFailure::BackendFailed;
        }
        // A bound window partly off the screen can only be searched and
        // clicked where it is on it.
        return Frame{client->x, client->y, Intersect(RectOf(*client), RectOf(*screen))};
    }
    if (!screen) {
        return EngineFailure::BackendFailed;
    }
    return Frame{0, 0, RectOf(*screen)};
}

// In 64 bits: an engine point far out plus the frame's origin can leave the
// range of int, and such a point is no pixel at all.
EngineResult<ScreenPoint> PixEngine::OnScreen(const Frame& frame, std::int64_t x, std::int64_t y) {
    const std::int64_t screenX = frame.originX + x;
    const std::int64_t screenY = frame.originY + y;
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    if (screenX < kMin || screenX > kMax || screenY < kMin || screenY > kMax) {
        return EngineFailure::BadRequest;
    }
    return ScreenPoint{static_cast<int>(screenX), static_cast<int>(screenY)};
}

EngineStatus PixEngine::MoveInFrame(std::int64_t x, std::int64_t y) {
    const EngineResult<Frame> frame = CurrentFrame();
    if (!frame) {
        return *frame.Failure();
    }
    const EngineResult<ScreenPoint> point = OnScreen(*frame, x, y);
    if (!point) {
        return *point.Failure();
    }
    return BackendAnswer(m_backend->MovePointer(point->x, point->y));
}

EngineStatus PixEngine::MovePointerTo(int x, int y) {
    return Guarded([&] { return MoveInFrame(x, y); });
}

// Deliberate: while a window is bound, the scan's moves and every click go
// only to pixels that window shows. A window on top of the bound one, or a
// point beside it, would take a click meant for the bound window; then
// there is no click, and the caller says why.
EngineResult<ScreenPoint> PixEngine::ClickablePoint(EnginePoint point) {
    const EngineResult<Frame> frame = CurrentFrame();
    if (!frame) {
        return *frame.Failure();
    }
    const EngineResult<ScreenPoint> onScreen = OnScreen(*frame, point.x, point.y);
    if (!onScreen || !m_boundWindow) {
        return onScreen;
    }
    const PixelRect& visible = frame->visible;
    if (onScreen->x < visible.left || onScreen->x >= visible.right || onScreen->y < visible.top ||
        onScreen->y >= visible.bottom) {
        return EngineFailure::OutsideWindow;
    }
    if (!m_backend->WindowShowsAt(*m_boundWindow, *onScreen)) {
        return EngineFailure::Covered;
    }
    return onScreen;
}

EngineResult<EnginePoint> PixEngine::MovePointerIntoBox(const ClickBox& box) {
    return Guarded([&]() -> EngineResult<EnginePoint> {
        if (box.widthPx <= 0 || box.heightPx <= 0) {
            return EngineFailure::BadRequest;
        }
        std::uniform_int_distribution<int> column(0, box.widthPx - 1);
        std::uniform_int_distribution<int> row(0, box.heightPx - 1);
        const std::int64_t x = std::int64_t{box.x} + column(m_random);
        const std::int64_t y = std::int64_t{box.y} + row(m_random);
        constexpr std::int64_t kMax = std::numeric_limits<int>::max();
        if (x > kMax || y > kMax) {
            return EngineFailure::BadRequest;
        }
        const EnginePoint point{static_cast<int>(x), static_cast<int>(y)};
        const EngineResult<ScreenPoint> onScreen = ClickablePoint(point);
        if (!onScreen) {
            return *onScreen.Failure();
        }
        if (!m_backend->MovePointer(onScreen->x, onScreen->y)) {
            return EngineFailure::BackendFailed;
        }
        return point;
    });
}

EngineStatus PixEngine::ClickLeftAt(EnginePoint point) {
    return Guarded([&]() -> EngineStatus {
        const EngineResult<ScreenPoint> onScreen = ClickablePoint(point);
        if (!onScreen) {
            return *onScreen.Failure();
        }
        return BackendAnswer(m_backend->MovePointer(onScreen->x, onScreen->y) &&
                             m_backend->ClickLeft());
    });
}

EngineResult<PointerPlace> PixEngine::Pointer() {
    return Guarded([&]() -> EngineResult<PointerPlace> {
        const std::optional<ScreenPoint> onScreen = m_backend->PointerPosition();
        if (!onScreen) {
            return EngineFailure::BackendFailed;
        }
        const EngineResult<Frame> frame = CurrentFrame();
        if (!frame) {
            return *frame.Failure();
        }
        // Both within the int range: the difference of a screen pixel and
        // the corner of a window on the screen.
        return PointerPlace{*onScreen, EnginePoint{static_cast<int>(onScreen->x - frame->originX),
                                                   static_cast<int>(onScreen->y - frame->originY)}};
    });
}

EngineStatus PixEngine::MovePointerOnScreen(ScreenPoint point) {
    return Guarded([&] { return BackendAnswer(m_backend->MovePointer(point.x, point.y)); });
}

std::string PixEngine::PicturePath(const std::string& pictureFile) const {
    return os::JoinUtf8Path(m_pictureFolder, pictureFile);
}

EngineResult<std::shared_ptr<const Image>> PixEngine::Picture(const std::string& pictureFile) {
    std::string error;
    return m_pictures.Get(PicturePath(pictureFile), error);
}

EngineResult<PixEngine::ScreenSpan> PixEngine::AreaOnScreen(const PixelRect& requested) {
    const EngineResult<Frame> frame = CurrentFrame();
    if (!frame) {
        return *frame.Failure();
    }
    // The requested area on the screen, cut to what the frame reaches, in 64
    // bits: corners anywhere in the range of int stay corners.
    const PixelRect& visible = frame->visible;
    const auto clamped = [](std::int64_t value, int low, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(value, low, std::max(low, high)));
    };
    return ScreenSpan{*frame,
                      {clamped(frame->originX + requested.left, visible.left, visible.right),
                       clamped(frame->originY + requested.top, visible.top, visible.bottom),
                       clamped(frame->originX + requested.right, visible.left, visible.right),
                       clamped(frame->originY + requested.bottom, visible.top, visible.bottom)}};
}

EngineStatus PixEngine::CaptureArea(const PixelRect& onScreen) {
    m_checkCapture.reset();
    const ScreenArea captureArea{onScreen.left, onScreen.top, onScreen.WidthPx(),
                                 onScreen.HeightPx()};
    if (!m_backend->Capture(captureArea, m_capture) || m_capture.width != captureArea.width ||
        m_capture.height != captureArea.height) {
        return EngineFailure::BackendFailed;
    }
    return Done{};
}

bool PixEngine::CaptureForCheck(const PixelRect& onScreen) {
    // Start checks each ticked picture in turn, with nothing in between;
    // capturing a large window again for each costs more than counting the
    // places of most pictures, and what the window shows changes nothing
    // worth telling within a second.
    constexpr auto kCheckCaptureKept = std::chrono::seconds(1);
    const auto now = std::chrono::steady_clock::now();
    if (m_checkCapture == onScreen && now - m_checkCaptureTaken < kCheckCaptureKept) {
        return true;
    }
    if (!CaptureArea(onScreen)) {
        return false;
    }
    m_checkCapture = onScreen;
    m_checkCaptureTaken = now;
    return true;
}

EngineResult<PictureCheck> PixEngine::CheckPicture(const PixelRect& requested,
                                                   const std::string& pictureFile) {
    return Guarded([&]() -> EngineResult<PictureCheck> {
        PictureCheck check;
        // A bound window that has gone leaves no area to judge the picture
        // by, and an empty one (a client area never measured) holds no
        // place to compare with: what the file holds is told all the same.
        const EngineResult<ScreenSpan> area = AreaOnScreen(requested);
        const bool searchable = area && !area->onScreen.Empty();
        const auto largerThanArea = [&](std::int64_t widthPx, std::int64_t heightPx) {
            return searchable &&
                   (widthPx > area->onScreen.WidthPx() || heightPx > area->onScreen.HeightPx());
        };
        // The headers' size first: a picture that cannot fit is not decoded.
        // One too large for any screen is left to the decoder's refusal.
        const std::optional<PictureSize> size = ReadPictureFileSize(PicturePath(pictureFile));
        if (size && FitsPictureLimits(size->widthPx, size->heightPx) &&
            largerThanArea(size->widthPx, size->heightPx)) {
            check.picture = EngineFailure::PictureLargerThanArea;
            return check;
        }
        const EngineResult<std::shared_ptr<const Image>> loaded = Picture(pictureFile);
        if (!loaded) {
            check.picture = *loaded.Failure();
            return check;
        }
        const Image& picture = **loaded;
        if (largerThanArea(picture.width, picture.height)) {
            check.picture = EngineFailure::PictureLargerThanArea;
            return check;
        }
        check.picture = FindDominantColour(picture);
        check.note = ReadPictureNote(PictureNotePath(PicturePath(pictureFile)), picture);
        if (searchable && CaptureForCheck(area->onScreen)) {
            check.places =
                CountMatchPlaces(m_finder, m_capture, {0, 0, m_capture.width, m_capture.height},
                                 picture, kScanDelta, check.note.similarity, kCountedPlaces);
        }
        return check;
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
    const EngineResult<ScreenSpan> area = AreaOnScreen(requested);
    if (!area) {
        return *area.Failure();
    }
    const PixelRect& onScreen = area->onScreen;
    if (onScreen.WidthPx() < picture.width || onScreen.HeightPx() < picture.height) {
        return EngineFailure::NotFound;
    }
    if (const EngineStatus captured = CaptureArea(onScreen); !captured) {
        return *captured.Failure();
    }
    const std::optional<PictureMatch> found = m_finder.Find(
        m_capture, {0, 0, m_capture.width, m_capture.height}, picture, delta, minShare);
    if (!found) {
        return EngineFailure::NotFound;
    }
    return PictureHit{static_cast<int>(onScreen.left - area->frame.originX + found->position.x),
                      static_cast<int>(onScreen.top - area->frame.originY + found->position.y),
                      found->score,
                      picture.width,
                      picture.height,
                      minShare};
}

}  // namespace pxengine
