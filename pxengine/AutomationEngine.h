#pragma once

#include <string>

#include "pxengine/EngineResult.h"
#include "pxengine/MatchRule.h"
#include "pxengine/PictureCheck.h"
#include "pxengine/PictureHit.h"
#include "pxengine/PixelRect.h"
#include "pxengine/PointerPlace.h"
#include "pxengine/ScanRule.h"
#include "pxengine/WindowId.h"

namespace pxengine {

// What the tool asks of the automation engine. Coordinates are screen pixels
// while no window is bound and client-area pixels of the bound window once
// one is. A failure says why. Implementations need not be thread-safe: the
// driver serialises every call.
class AutomationEngine {
public:
    virtual ~AutomationEngine() = default;

    // Where picture files are looked up by name from now on.
    virtual EngineStatus SetPictureFolder(const std::string& folder) = 0;
    // A left click where the pointer is; WindowGone, and no click, when the
    // bound window has gone.
    virtual EngineStatus ClickLeft() = 0;
    virtual EngineStatus MovePointerTo(int x, int y) = 0;
    // Back to screen coordinates.
    virtual EngineStatus ReleaseWindow() = 0;
    // The application window the user points at; NotFound over none.
    virtual EngineResult<WindowId> WindowAtPointer() = 0;
    // Searches `area`, clipped to the bound window's client area (or the
    // screen), for the picture `pictureFile` of the picture folder: a place
    // is a hit where at least `minShare` of the picture's compared pixels lie
    // within `delta`. BadRequest for a share outside (0, 1]; NotFound when the
    // area cannot hold the picture or no place reaches the share.
    virtual EngineResult<PictureHit> FindPicture(const PixelRect& area,
                                                 const std::string& pictureFile,
                                                 const ColorDelta& delta, double minShare) = 0;
    // Moves to a uniformly random pixel of the box and says which; BadRequest
    // for an empty box. While bound, the pointer moves only onto the bound
    // window: OutsideWindow or Covered, and no move, when the pixel is not
    // one the window shows.
    virtual EngineResult<EnginePoint> MovePointerIntoBox(const ClickBox& box) = 0;
    // A left click at the point, the pointer taken there in the same call, so
    // that a move made meanwhile for another run cannot divert it. While
    // bound, only the bound window is clicked: WindowGone, OutsideWindow or
    // Covered, and no click, when the point is not one the window shows.
    virtual EngineStatus ClickLeftAt(EnginePoint point) = 0;
    // Where the pointer is now.
    virtual EngineResult<PointerPlace> Pointer() = 0;
    // Moves to a screen pixel, whatever is bound: to hand the pointer back
    // to where Pointer found it.
    virtual EngineStatus MovePointerOnScreen(ScreenPoint point) = 0;
    // Binds to the window: coordinates are its client area's from now on.
    // WindowGone when it has no client area to measure.
    virtual EngineStatus AttachWindow(WindowId window) = 0;
    // What a scan will meet in the picture `pictureFile` of the picture
    // folder when it searches `area` as FindPicture does: a picture it cannot
    // use (one wider or taller than the area, as its headers say, is not
    // decoded), the picture's note, and how many separate places reach the
    // note's similarity, or kScanSimilarity without a usable note, with
    // kScanDelta. An empty area is not searched and holds no place.
    virtual EngineResult<PictureCheck> CheckPicture(const PixelRect& area,
                                                    const std::string& pictureFile) = 0;
};

}  // namespace pxengine
