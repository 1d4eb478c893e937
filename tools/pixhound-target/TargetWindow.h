#pragma once

#include <string>
#include <vector>

#include "pxengine/Image.h"
#include "tools/pixhound-target/TargetScene.h"

// The target's window on the system the build targets: Qt on Linux
// (TargetWindow.cpp), Win32 on Windows (TargetWindowWin32.cpp); CMake takes
// one of the two.

// Shows the target's texture (TargetTexture) with the pictures where `scene`
// places them, passes the clicks on to `scene` and returns the exit code
// once the window is closed.
int RunTargetWindow(int argc, char* argv[], const TargetOptions& options,
                    const std::vector<pxengine::Image>& pictures, TargetScene& scene);
