#pragma once

#include <functional>

#include "pxengine/Image.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/FakeScreenBackend.h"

// The dialog over the real engine, on a fake screen that shows `screen`:
// real picture files, searches and clicks, with the screen under the test's
// control. `setUp` prepares the screen of every engine the dialog connects
// (a bind after an unbind connects a new one).
class RealEngineDialog {
public:
    explicit RealEngineDialog(pxengine::Image screen,
                              std::function<void(pxtest::FakeScreenBackend&)> setUp = {});

    // The screen of the engine connected last; the engine owns it, so it
    // lives as long as that engine.
    pxtest::FakeScreenBackend* screen = nullptr;
    DialogHarness harness;
};
