#pragma once

#include <QFont>
#include <QRect>

#include "ui/DialogTemplate.h"

namespace ui {

// Dialog units become pixels through the dialog font: a horizontal unit is a
// quarter of its average character width, a vertical one an eighth of its
// height.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;

    static DialogBaseUnits ForFont(const QFont& font);
    int ToPixelsX(int dialogUnits) const;
    int ToPixelsY(int dialogUnits) const;
    QRect ToPixels(const ControlRow& row) const;
};

// The font a template asks for, with CJK-capable fallbacks for systems that
// do not have it.
QFont DialogFont(const DialogTemplate& dialogTemplate);

}  // namespace ui
