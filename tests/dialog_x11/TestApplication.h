#pragma once

#include "tests/x11/support/TestDisplay.h"

namespace dialogx11 {

// The Qt application of a test program, on the xcb platform and the
// program's own X server. Qt binds to one display for the process's life, so
// the server (with or without a window manager, as the command line chose)
// is started before the application and both outlive every test. The screen
// is large enough for the dialog, centred as Qt shows it, with the target
// window below it.
class TestApplication {
public:
    // Reads and removes the program's own option, --window-manager.
    static void TakeOptions(int& argc, char** argv);

    // For a test's SetUp: the display and the application on it, or a skip
    // when the X server cannot be had. `display` stays null after a skip or a
    // failure.
    static void Require(x11test::TestDisplay*& display);

    // Ends the application before the X server goes with the program's
    // static objects.
    static void End();
};

}  // namespace dialogx11
