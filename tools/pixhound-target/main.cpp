// pixhound-target: a window to aim at. It shows pictures at known places and
// records the clicks it receives, for the demo and the end-to-end tests.
#include <QApplication>
#include <QImage>

#include <cstdio>

#include "tools/pixhound-target/ClickRecord.h"
#include "tools/pixhound-target/TargetOptions.h"
#include "tools/pixhound-target/TargetWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("pixhound-target");

    QString error;
    auto options = ParseTargetOptions(QApplication::arguments(), error);
    if (!options) {
        std::fprintf(stderr, "pixhound-target: %s\n", qPrintable(error));
        return 2;
    }
    std::vector<QImage> pictures;
    for (const TargetOptions::Picture& picture : options->pictures) {
        QImage image(picture.file);
        if (image.isNull()) {
            std::fprintf(stderr, "pixhound-target: cannot read picture %s\n",
                         qPrintable(picture.file));
            return 2;
        }
        pictures.push_back(std::move(image));
    }
    auto record = ClickRecord::Open(options->recordFile);
    if (!record) {
        std::fprintf(stderr, "pixhound-target: cannot write %s\n", qPrintable(options->recordFile));
        return 2;
    }

    TargetWindow window(*options, std::move(pictures), *record);
    window.show();
    return QApplication::exec();
}
