/*
 * Shows a dialog modally and returns the result of its event loop, or -1 when there is no
 * application object.
 */
#include "ui/qt/QtModalRunner.h"

#include <QApplication>

#include "ui/qt/QtDialogWindow.h"

namespace ui {

int QtModalRunner::RunModal(CDialogEx& dialog) {
    if (!QApplication::instance()) return -1;
    QtDialogWindow window(dialog, QApplication::activeWindow());
    window.Open();
    const int result = window.exec();
    window.Close();
    return result;
}

}  // namespace ui
