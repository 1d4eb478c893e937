/*
 * Measures a font to get dialog base units, scales template rows to pixels with them, and builds
 * the font a template names. The units fit only the font they were measured with.
 */
#include "ui/qt/DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

namespace ui {
namespace {

// Rounds a * b / c to the nearest integer, as dialog-unit conversion does.
int MulDivRounded(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    // Half the divisor is added away from zero before the division truncates: 5 * 7 / 4 becomes 37
    // / 4 = 9, and -35 gives -9.
    return static_cast<int>((product >= 0 ? product + c / 2 : product - c / 2) / c);
}

}  // namespace

DialogBaseUnits DialogBaseUnits::ForFont(const QFont& font) {
    const QFontMetrics metrics(font);
    const int sampleWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The sample has 52 letters, so dividing by 26 gives twice the average width, which is then
    // halved rounding up: 390 pixels give 15, then 8.
    return DialogBaseUnits{(sampleWidth / 26 + 1) / 2, metrics.height()};
}

int DialogBaseUnits::ToPixelsX(int dialogUnits) const {
    return MulDivRounded(dialogUnits, x, 4);
}

int DialogBaseUnits::ToPixelsY(int dialogUnits) const {
    return MulDivRounded(dialogUnits, y, 8);
}

QRect DialogBaseUnits::ToPixels(const ControlRow& row) const {
    return QRect(ToPixelsX(row.x), ToPixelsY(row.y), ToPixelsX(row.width), ToPixelsY(row.height));
}

QFont DialogFont(const DialogTemplate& dialogTemplate) {
    QFont font;
    font.setFamilies(
        QStringList{QString::fromUtf8(dialogTemplate.fontFace), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(dialogTemplate.fontPointSize);
    return font;
}

}  // namespace ui
