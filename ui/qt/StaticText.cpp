/*
 * Paints a label's wrapped text by hand, asking a callback for the colours each time and using the
 * palette's text colour when none is given.
 */
#include "ui/qt/StaticText.h"

#include <QPainter>

namespace ui {

StaticText::StaticText(const QString& text, ColorSource colors, QWidget* parent)
    : QLabel(text, parent), m_colors(std::move(colors)) {}

void StaticText::paintEvent(QPaintEvent* /*event*/) {
    const Colors colors = m_colors();
    QPainter painter(this);
    painter.setFont(font());
    constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // Measured with the same font, rectangle and flags as the drawing below, or the band would not
    // match the text.
    const QRect band = painter.boundingRect(contentsRect(), kFlags, text());
    if (colors.textBackground) painter.fillRect(band, *colors.textBackground);
    painter.setPen(colors.text.value_or(palette().color(QPalette::WindowText)));
    painter.drawText(contentsRect(), kFlags, text());
}

}  // namespace ui
