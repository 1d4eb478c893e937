#pragma once

// The numbers by which the tool has always called the eight engine
// operations; they name the operations of the driver's int/string surface.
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
