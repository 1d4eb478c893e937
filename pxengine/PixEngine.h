#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "pxengine/AutomationEngine.h"
#include "pxengine/Image.h"
#include "pxengine/PictureCache.h"
#include "pxengine/PictureFinder.h"
#include "pxengine/ScreenBackend.h"

namespace pxengine {

// The automation engine over a windowing system's screen backend.
//
// Unbound, coordinates are screen pixels and searches are clipped to the
// screen. Bound to a window, they are relative to its client area, searches
// are clipped to it, and moves are translated with the client area's place at
// the moment of the move. The bound window may vanish at any time: that is
// WindowGone, a backend that refuses is BackendFailed, and nothing is thrown.
class PixEngine final : public AutomationEngine {
public:
    explicit PixEngine(std::unique_ptr<ScreenBackend> backend,
                       std::uint32_t randomSeed = std::random_device{}());

    EngineStatus SetPictureFolder(const std::string& folder) override;
    EngineStatus ClickLeft() override;
    EngineStatus MovePointerTo(int x, int y) override;
    EngineStatus ReleaseWindow() override;
    EngineResult<WindowId> WindowAtPointer() override;
    EngineResult<PictureHit> FindPicture(const PixelRect& area, const std::string& pictureFile,
                                         const ColorDelta& delta, double minShare) override;
    EngineResult<EnginePoint> MovePointerIntoBox(const ClickBox& box) override;
    EngineStatus ClickLeftAt(EnginePoint point) override;
    EngineResult<PointerPlace> Pointer() override;
    EngineStatus MovePointerOnScreen(ScreenPoint point) override;
    EngineStatus AttachWindow(WindowId window) override;
    EngineResult<PictureCheck> CheckPicture(const PixelRect& area,
                                            const std::string& pictureFile) override;

private:
    // Where the engine's coordinates start on the screen, and the screen
    // pixels they reach: the bound window's client area as far as it is on
    // the screen, or the whole screen.
    struct Frame {
        std::int64_t originX = 0;
        std::int64_t originY = 0;
        PixelRect visible;
    };
    EngineResult<Frame> CurrentFrame();
    EngineResult<ScreenPoint> OnScreen(const Frame& frame, std::int64_t x, std::int64_t y);
    EngineStatus MoveInFrame(std::int64_t x, std::int64_t y);
    // The screen pixel of an engine point that the bound window shows; any
    // pixel of the screen while none is bound.
    EngineResult<ScreenPoint> ClickablePoint(EnginePoint point);
    // An area of the engine's coordinates on the screen: the frame it was
    // reckoned in and the screen pixels of it the frame reaches.
    struct ScreenSpan {
        Frame frame;
        PixelRect onScreen;
    };
    EngineResult<ScreenSpan> AreaOnScreen(const PixelRect& requested);
    // Captures the screen pixels into m_capture.
    EngineStatus CaptureArea(const PixelRect& onScreen);
    // CaptureArea for CheckPicture, which takes the last check's capture
    // again for the same pixels a moment later.
    bool CaptureForCheck(const PixelRect& onScreen);
    std::string PicturePath(const std::string& pictureFile) const;
    EngineResult<std::shared_ptr<const Image>> Picture(const std::string& pictureFile);
    EngineResult<PictureHit> Find(const PixelRect& requested, const std::string& pictureFile,
                                  const ColorDelta& delta, double minShare);

    std::unique_ptr<ScreenBackend> m_backend;
    std::optional<std::uint32_t> m_boundWindow;
    std::string m_pictureFolder;
    PictureCache m_pictures;
    PictureFinder m_finder;
    Image m_capture;
    // What m_capture holds while a check may take it again, and since when.
    std::optional<PixelRect> m_checkCapture;
    std::chrono::steady_clock::time_point m_checkCaptureTaken;
    std::mt19937 m_random;
};

}  // namespace pxengine
