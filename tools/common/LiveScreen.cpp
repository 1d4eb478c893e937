/*
 * Captures a part of the screen, given in screen or window coordinates. The request is clipped to
 * its frame, moved to screen coordinates and clipped to the screen, and the result keeps its
 * corner in both systems.
 */
#include "tools/common/LiveScreen.h"

#include "pxengine/EngineFactory.h"

namespace pxtools {

std::optional<LiveCapture> CaptureLiveScreen(std::optional<std::uint32_t> window,
                                             std::optional<pxengine::PixelRect> requested,
                                             std::string& error, const std::string& windowName) {
    const std::unique_ptr<pxengine::ScreenBackend> backend = pxengine::CreateScreenBackend();
    const std::optional<pxengine::ScreenArea> screen =
        backend ? backend->ScreenBounds() : std::nullopt;
    if (!screen) {
        error = "cannot open the " + std::string(pxengine::DisplayKind());
        return std::nullopt;
    }
    const std::optional<pxengine::ScreenArea> frame =
        window ? backend->ClientAreaOnScreen(*window) : screen;
    if (!frame) {
        // The screen was checked above, so only a window can be absent here and its id is set.
        error = "no window " + (windowName.empty() ? std::to_string(*window) : windowName) +
                " on the display";
        return std::nullopt;
    }
    const pxengine::PixelRect inFrame = pxengine::Intersect(
        requested.value_or(pxengine::PixelRect{0, 0, frame->width, frame->height}),
        {0, 0, frame->width, frame->height});
    const pxengine::PixelRect onScreen =
        pxengine::Intersect({frame->x + inFrame.left, frame->y + inFrame.top,
                             frame->x + inFrame.right, frame->y + inFrame.bottom},
                            {0, 0, screen->width, screen->height});

    // A 400x300 client area at (-50, 100) on a large enough screen shows from x = 0 to 350, so its
    // origin is (50, 0) and its screen corner (0, 100).
    LiveCapture capture;
    capture.originX = onScreen.left - frame->x;
    capture.originY = onScreen.top - frame->y;
    capture.screenX = onScreen.left;
    capture.screenY = onScreen.top;
    // An empty area is no error: the capture is skipped and the image stays empty.
    if (!onScreen.Empty() &&
        !backend->Capture({onScreen.left, onScreen.top, onScreen.WidthPx(), onScreen.HeightPx()},
                          capture.image)) {
        error = "cannot capture the screen: " + backend->LastError();
        return std::nullopt;
    }
    return capture;
}

}  // namespace pxtools
