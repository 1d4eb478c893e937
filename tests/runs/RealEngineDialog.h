#pragma once

#include "pxengine/Image.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/FakeScreenBackend.h"

// The dialog over the real engine, on a fake screen that shows `screen`:
// real picture files, searches and clicks, with the screen under the test's
// control.
class RealEngineDialog {
public:
    explicit RealEngineDialog(pxengine::Image screen);

    // The engine's screen; the engine owns it, so it lives as long as the
    // engine the dialog connected at its opening.
    pxtest::FakeScreenBackend* screen = nullptr;
    DialogHarness harness;
};
