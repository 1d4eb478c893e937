#pragma once

#include <QPoint>
#include <QRect>

#include "ui/qt/DialogUnits.h"

namespace drive {

// Where the main dialog's controls are on the screen, from the dialog's
// template and the dialog units of the window that is really there.
class DialogControls {
public:
    // The window's size gives the base units: the template's size converts
    // to a different number of pixels for every whole base unit. Throws
    // DriveError when the window has a size no base units give.
    explicit DialogControls(const QRect& clientArea);

    // The screen point where a click operates the control: the middle of a
    // push button, the tick box of a check box. Throws DriveError for a
    // number the template does not have.
    QPoint ClickPoint(int controlId) const;

private:
    QRect m_clientArea;
    ui::DialogBaseUnits m_units;
};

}  // namespace drive
