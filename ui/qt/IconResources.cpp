/*
 * Gathers the PNG files of one resource folder into a single QIcon; a folder without any gives a
 * null icon.
 */
#include "ui/qt/IconResources.h"

#include <QDir>

namespace ui {

QIcon IconFromResource(IconHandle icon) {
    QIcon result;
    const QDir folder(QStringLiteral(":/icons/%1").arg(icon.resourceId));
    for (const QString& file : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        result.addFile(folder.filePath(file));
    }
    return result;
}

}  // namespace ui
