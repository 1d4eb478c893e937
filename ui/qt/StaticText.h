#pragma once

#include <QColor>
#include <QLabel>
#include <functional>
#include <optional>

namespace ui {

// A label whose text colour and text background come from its dialog at
// every paint. The background colour fills the band behind the text only;
// the rest of the control shows the dialog's background.
class StaticText : public QLabel {
public:
    struct Colors {
        std::optional<QColor> text;
        std::optional<QColor> textBackground;
    };
    using ColorSource = std::function<Colors()>;

    StaticText(const QString& text, ColorSource colors, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorSource m_colors;
};

}  // namespace ui
