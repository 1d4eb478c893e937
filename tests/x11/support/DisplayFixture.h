#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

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

// A fixture on the shared display. With the default base the test's
// parameter says whether a window manager runs; any other base gets the
// display without one. The test's own set-up goes in SetUpOnDisplay, which
// runs once the display is there; after a skip or failure `m_display` is
// null and the test body does not run.
template <class Base = ::testing::TestWithParam<bool>>
class DisplayTest : public Base {
protected:
    void SetUp() final {
        if constexpr (std::is_same_v<Base, ::testing::TestWithParam<bool>>) {
            RequireDisplay(this->GetParam(), m_display);
        } else {
            RequireDisplay(false, m_display);
        }
        if (m_display != nullptr) SetUpOnDisplay();
    }
    virtual void SetUpOnDisplay() {}

    TestDisplay* m_display = nullptr;
};

inline std::string WindowManagerCaseName(const ::testing::TestParamInfo<bool>& testCase) {
    return testCase.param ? "WithWindowManager" : "NoWindowManager";
}

}  // namespace x11test
