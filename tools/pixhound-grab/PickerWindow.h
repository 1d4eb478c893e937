#pragma once

#include <string>

#include "pxengine/Image.h"
#include "pxengine/PixelRect.h"

// The window in which the user drags the rectangle to cut, on the system
// the build targets: Qt on Linux (PickerWindow.cpp), Win32 on Windows
// (PickerWindowWin32.cpp); CMake takes one of the two.

namespace pxgrab {

struct PickResult {
    enum class Outcome { Picked, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    // The rectangle dragged, in the frozen picture; never empty when picked.
    pxengine::PixelRect rect;
    // Why no rectangle could be asked for, when that failed.
    std::string error;
};

// Shows `frozen` over the whole screen, 1:1 with its top-left corner at
// (screenX, screenY) and the rest of the screen dark, with a crosshair
// pointer, until the user drags a rectangle over it with the left button
// (a rubber band shows it meanwhile) or presses Esc.
PickResult PickRectangle(int argc, char* argv[], const pxengine::Image& frozen, int screenX,
                         int screenY);

}  // namespace pxgrab
