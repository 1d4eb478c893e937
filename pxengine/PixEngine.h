#pragma once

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
// the moment of the move. A failing backend (the window may vanish at any
// time) or any other failure gives 0 or -1; nothing is thrown.
class PixEngine final : public AutomationEngine {
public:
    explicit PixEngine(std::unique_ptr<ScreenBackend> backend,
                       std::uint32_t randomSeed = std::random_device{}());

    int SetPictureFolder(const std::string& folder) override;
    int ClickLeft() override;
    int MovePointerTo(int x, int y) override;
    int ReleaseWindow() override;
    int WindowAtPointer() override;
    int FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                        const std::string& deltaColor, double similarity, int direction, int& x,
                        int& y) override;
    std::string MovePointerIntoBox(int x, int y, int width, int height) override;
    int AttachWindow(int window, const std::string& displayMode, const std::string& mouseMode,
                     const std::string& keypadMode, int mode) override;

private:
    // Where coordinates start and what they may reach, in screen pixels: the
    // bound window's client area or the screen.
    std::optional<ScreenArea> Frame();
    bool MoveInFrame(std::int64_t x, std::int64_t y);
    int Find(const PixelRect& requested, const std::string& pictureFile,
             const std::string& deltaColor, double similarity, int& x, int& y);

    std::unique_ptr<ScreenBackend> m_backend;
    std::optional<std::uint32_t> m_boundWindow;
    std::string m_pictureFolder;
    PictureCache m_pictures;
    PictureFinder m_finder;
    Image m_capture;
    std::mt19937 m_random;
};

}  // namespace pxengine
