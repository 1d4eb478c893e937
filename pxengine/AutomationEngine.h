#pragma once

#include <string>

namespace pxengine {

// The operations the tool calls on the automation engine, by the numbers the
// tool has always used for them.
enum class DispatchId : int {
    SetPictureFolder = 2,
    ClickLeft = 17,
    MovePointerTo = 25,
    ReleaseWindow = 31,
    WindowAtPointer = 59,
    FindImageInRect = 108,
    MovePointerIntoBox = 119,
    AttachWindow = 161,
};

// Integer results are 1 for success and 0 for failure. Coordinates are screen
// pixels while no window is bound and client-area pixels of the bound window
// once one is. Implementations need not be thread-safe: the driver serialises
// every call.
class AutomationEngine {
public:
    virtual ~AutomationEngine() = default;

    virtual int SetPictureFolder(const std::string& folder) = 0;
    virtual int ClickLeft() = 0;
    virtual int MovePointerTo(int x, int y) = 0;
    virtual int ReleaseWindow() = 0;
    // The application window under the pointer, or 0.
    virtual int WindowAtPointer() = 0;
    // 0 (the picture's index) on a hit with x, y set to its top-left corner;
    // -1 when it is not found or the request is bad.
    virtual int FindImageInRect(int x1, int y1, int x2, int y2, const std::string& pictureFile,
                                const std::string& deltaColor, double similarity, int direction,
                                int& x, int& y) = 0;
    virtual std::string MovePointerIntoBox(int x, int y, int width, int height) = 0;
    virtual int AttachWindow(int window, const std::string& displayMode,
                             const std::string& mouseMode, const std::string& keypadMode,
                             int mode) = 0;
};

}  // namespace pxengine
