// Writes the sample task folders pictures1 to pictures3, each with the ten
// slot pictures 图1.bmp to 图10.bmp, into the folder given on the command
// line: the folder of the pixhound executable.
#include <QDir>
#include <QString>

#include <cstdio>

#include "samples/SamplePicture.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_pictures FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int task = 1; task <= 3; ++task) {
        const QString taskFolder = QStringLiteral("pictures%1").arg(task);
        if (!folder.mkpath(taskFolder)) {
            std::fprintf(stderr, "make_sample_pictures: cannot make %s\n",
                         qPrintable(folder.filePath(taskFolder)));
            return 1;
        }
        for (int slot = 1; slot <= 10; ++slot) {
            const QString file =
                folder.filePath(taskFolder + QStringLiteral("/图%1.bmp").arg(slot));
            if (!SamplePicture(task, slot).save(file, "BMP")) {
                std::fprintf(stderr, "make_sample_pictures: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
