/*
 * Holds the one X server and the one QApplication that the tests of a program share. TakeOptions
 * has to run before the first Require, which starts both with the choice it stored; later calls
 * hand out the same display. End takes them down in reverse order.
 */
#include "tests/dialog_x11/TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tests/x11/support/ChildProcess.h"

namespace dialogx11 {
namespace {

constexpr int kScreenWidthPx = 1600;
constexpr int kScreenHeightPx = 1200;

bool g_windowManager = false;
// Declared before the application, so that it is ended after it.
std::unique_ptr<x11test::TestDisplay> g_display;
// QApplication keeps references to the argument count and array, so both must live as long as it
// does.
int g_argc = 1;
char g_programName[] = "dialog_x11_test";
char* g_argv[] = {g_programName, nullptr};
std::unique_ptr<QApplication> g_application;

}  // namespace

void TestApplication::TakeOptions(int& argc, char** argv) {
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--window-manager") == 0) {
            g_windowManager = true;
        } else {
            // Kept arguments move down over removed ones: of {test, --window-manager, --x}, two
            // remain and --x moves to index 1.
            argv[kept++] = argv[index];
        }
    }
    argc = kept;
}

// A skip or an ASSERT returns from this function alone, so the caller has to test `display` before
// using it.
void TestApplication::Require(x11test::TestDisplay*& display) {
    display = nullptr;
    if (!x11test::ProgramInstalled("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    if (g_windowManager && !x11test::ProgramInstalled("openbox")) {
        GTEST_SKIP() << "openbox is not installed";
    }
    if (!g_display) {
        x11test::TestDisplay::Options options;
        options.widthPx = kScreenWidthPx;
        options.heightPx = kScreenHeightPx;
        options.windowManager = g_windowManager;
        std::string failure;
        g_display = x11test::TestDisplay::Start(options, failure);
        ASSERT_NE(g_display, nullptr) << failure;
        // Qt chooses its platform when the application is constructed, so this must come first.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        g_application = std::make_unique<QApplication>(g_argc, g_argv);
    }
    display = g_display.get();
}

void TestApplication::End() {
    g_application.reset();
    g_display.reset();
}

}  // namespace dialogx11
