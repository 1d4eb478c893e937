#include <QApplication>

#include "app/CpixhoundApp.h"
#include "ui/qt/QtModalRunner.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ui::QtModalRunner modalRunner;
    ui::InstallModalRunner(&modalRunner);
    theApp.InitInstance();
    return 0;
}
