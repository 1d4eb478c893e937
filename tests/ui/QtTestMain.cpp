#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/qt/QtModalRunner.h"

// Dialog tests run on Qt's offscreen platform unless told otherwise, so they
// need no display; dialogs opened by the code under test run through the
// same modal runner as in the application.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ui::QtModalRunner modalRunner;
    ui::InstallModalRunner(&modalRunner);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
