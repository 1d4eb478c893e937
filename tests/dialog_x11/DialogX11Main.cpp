#include <gtest/gtest.h>

#include "tests/dialog_x11/TestApplication.h"
#include "ui/qt/QtModalRunner.h"

// Dialogs opened by the code under test run as in the application. The Qt
// application itself waits for the first test, which starts the X server.
int main(int argc, char** argv) {
    dialogx11::TestApplication::TakeOptions(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    ui::QtModalRunner modalRunner;
    ui::InstallModalRunner(&modalRunner);
    const int result = RUN_ALL_TESTS();
    ui::InstallModalRunner(nullptr);
    dialogx11::TestApplication::End();
    return result;
}
