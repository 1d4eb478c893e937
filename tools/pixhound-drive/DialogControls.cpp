#include "tools/pixhound-drive/DialogControls.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/MainDialogTemplate.h"
#include "tools/pixhound-drive/DriveError.h"

namespace drive {
namespace {

// Base units are whole pixels; real fonts give a few to a few dozen.
constexpr int kLargestBaseUnit = 200;

template <class ToPixels>
std::optional<int> BaseUnitGiving(int dialogUnits, int pixels, ToPixels toPixels) {
    for (int base = 1; base <= kLargestBaseUnit; ++base) {
        if (toPixels(base, dialogUnits) == pixels) {
            return base;
        }
    }
    return std::nullopt;
}

ui::DialogBaseUnits UnitsForSize(const QRect& clientArea) {
    const ui::DialogTemplate& dialog = MainDialogTemplate();
    const auto x = BaseUnitGiving(dialog.width, clientArea.width(), [](int base, int units) {
        return ui::DialogBaseUnits{base, 1}.ToPixelsX(units);
    });
    const auto y = BaseUnitGiving(dialog.height, clientArea.height(), [](int base, int units) {
        return ui::DialogBaseUnits{1, base}.ToPixelsY(units);
    });
    if (!x || !y) {
        throw DriveError("the window titled \"" + std::string(dialog.caption) + "\" is " +
                         std::to_string(clientArea.width()) + "x" +
                         std::to_string(clientArea.height()) +
                         " pixels, a size its dialog units cannot give");
    }
    return ui::DialogBaseUnits{*x, *y};
}

}  // namespace

DialogControls::DialogControls(const QRect& clientArea)
    : m_clientArea(clientArea), m_units(UnitsForSize(clientArea)) {}

QPoint DialogControls::ClickPoint(int controlId) const {
    const auto controls = MainDialogTemplate().controls;
    const auto row = std::ranges::find(controls, controlId, &ui::ControlRow::id);
    if (row == controls.end()) {
        throw DriveError("the dialog has no control " + std::to_string(controlId));
    }
    const QRect place = m_units.ToPixels(*row);
    // A check box's tick box sits at its left end, vertically centred and
    // most of a text line wide; a third of the control's height in from the
    // left is inside it.
    const int x = row->kind == ui::ControlKind::AutoCheckBox ? place.left() + place.height() / 3
                                                             : place.center().x();
    return m_clientArea.topLeft() + QPoint(x, place.center().y());
}

}  // namespace drive
