#pragma once

#include <atomic>
#include <string>

#include "pxengine/AutomationEngine.h"

namespace pxbench {

// An engine whose every search hits at once and that keeps nothing of its
// calls, so that a long run measures the tool's own memory and time: the
// window, the pointer and the pictures are all there.
class AlwaysHitEngine : public pxengine::AutomationEngine {
public:
    explicit AlwaysHitEngine(std::atomic<long>& hits) : m_hits(hits) {}

    pxengine::EngineStatus SetPictureFolder(const std::string&) override { return Done(); }
    pxengine::EngineStatus ClickLeft() override { return Done(); }
    pxengine::EngineStatus MovePointerTo(int, int) override { return Done(); }
    pxengine::EngineStatus ReleaseWindow() override { return Done(); }
    pxengine::EngineResult<pxengine::WindowId> WindowAtPointer() override {
        return pxengine::WindowId{1};
    }
    pxengine::EngineResult<pxengine::PictureHit> FindPicture(const pxengine::PixelRect&,
                                                             const std::string&,
                                                             const pxengine::ColorDelta&,
                                                             double) override {
        m_hits.fetch_add(1, std::memory_order_relaxed);
        return pxengine::PictureHit{12, 34, pxengine::HitScore{100, 100}, 10, 10, 0.7};
    }
    pxengine::EngineResult<pxengine::EnginePoint> MovePointerIntoBox(
        const pxengine::ClickBox& box) override {
        return pxengine::EnginePoint{box.x, box.y};
    }
    pxengine::EngineStatus ClickLeftAt(pxengine::EnginePoint) override { return Done(); }
    pxengine::EngineResult<pxengine::PointerPlace> Pointer() override {
        return pxengine::PointerPlace{};
    }
    pxengine::EngineStatus MovePointerOnScreen(pxengine::ScreenPoint) override { return Done(); }
    pxengine::EngineStatus AttachWindow(pxengine::WindowId) override { return Done(); }
    // A picture of many colours, without a note, found once.
    pxengine::EngineResult<pxengine::PictureCheck> CheckPicture(const pxengine::PixelRect&,
                                                                const std::string&) override {
        pxengine::PictureCheck check;
        check.picture = pxengine::DominantColour{0xFFFFFF, 10, 100, 0.1};
        check.places = pxengine::PlaceCount{1};
        return check;
    }

private:
    static pxengine::EngineStatus Done() { return pxengine::Done{}; }

    std::atomic<long>& m_hits;
};

}  // namespace pxbench
