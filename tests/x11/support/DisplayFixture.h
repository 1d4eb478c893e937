#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/x11/support/ChildProcess.h"
#include "tests/x11/support/TestDisplay.h"
#include "tests/x11/support/TestWindow.h"

namespace x11test {

// For a test's SetUp: the shared display with or without a window manager,
// or a skip when the programs are not installed. `display` stays null after
// a skip or failure.
inline void RequireDisplay(bool windowManager, TestDisplay*& display) {
    display = nullptr;
    if (!ProgramInstalled("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    if (windowManager && !ProgramInstalled("openbox")) {
        GTEST_SKIP() << "openbox is not installed";
    }
    std::string failure;
    display = TestDisplay::Shared(windowManager, failure);
    ASSERT_NE(display, nullptr) << failure;
}

inline std::string WindowManagerCaseName(const ::testing::TestParamInfo<bool>& testCase) {
    return testCase.param ? "WithWindowManager" : "NoWindowManager";
}

}  // namespace x11test
