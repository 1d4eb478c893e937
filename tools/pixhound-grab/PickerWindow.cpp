// The picker on Linux: a frameless full-screen Qt window over the X display.
#include "tools/pixhound-grab/PickerWindow.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstring>
#include <optional>

#include "tools/pixhound-grab/DragRectangle.h"

namespace pxgrab {

namespace {

constexpr int kGrabRetryMs = 20;

// The engine's pixels (0xAARRGGBB, alpha unset in captures) are Qt's RGB32.
QImage ToQImage(const pxengine::Image& image) {
    QImage converted(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(converted.scanLine(y), &image.pixels[static_cast<std::size_t>(y) * image.width],
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    }
    return converted;
}

class PickerWidget : public QWidget {
public:
    PickerWidget(const pxengine::Image& frozen, int screenX, int screenY)
        : m_frozen(ToQImage(frozen)),
          m_frozenOnScreen(screenX, screenY),
          m_band(QRubberBand::Rectangle, this) {
        setWindowTitle("pixhound-grab");
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setCursor(Qt::CrossCursor);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    PickResult Result() const { return m_result; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(24, 24, 24));
        // In device pixels, so that the picture is shown 1:1 whatever the scale.
        if (m_frozen.devicePixelRatio() != devicePixelRatioF()) {
            m_frozen.setDevicePixelRatio(devicePixelRatioF());
        }
        painter.drawImage(ToWidget(m_frozenOnScreen), m_frozen);
        if (!m_grabbing) {
            m_grabbing = true;
            QTimer::singleShot(0, this, [this] { GrabKeyboard(); });
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            m_pressed = PointOf(event);
            ShowBand(*m_pressed, *m_pressed);
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_pressed) {
            ShowBand(*m_pressed, PointOf(event));
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !m_pressed) {
            return;
        }
        const pxengine::PixelRect dragged =
            DraggedRect(*m_pressed, PointOf(event), m_frozen.width(), m_frozen.height());
        m_pressed.reset();
        m_band.hide();
        // A click, or a drag beside the picture, asks again.
        if (!dragged.Empty()) {
            Finish({PickResult::Outcome::Picked, dragged, {}});
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            Finish({PickResult::Outcome::Cancelled, {}, {}});
        }
    }

private:
    // Esc must reach the picker wherever the keyboard focus is; the server
    // refuses a grab until the window is viewable, so it is tried again.
    void GrabKeyboard() {
        if (!windowHandle()->setKeyboardGrabEnabled(true)) {
            QTimer::singleShot(kGrabRetryMs, this, [this] { GrabKeyboard(); });
        }
    }

    // The picture pixel under the event, in device pixels.
    PicturePoint PointOf(const QMouseEvent* event) const {
        const QPointF device = event->globalPosition() * devicePixelRatioF();
        return {static_cast<int>(std::floor(device.x())) - m_frozenOnScreen.x(),
                static_cast<int>(std::floor(device.y())) - m_frozenOnScreen.y()};
    }

    // A screen point in device pixels, in the widget's own coordinates.
    QPointF ToWidget(QPoint screenDevice) const {
        return mapFromGlobal(QPointF(screenDevice) / devicePixelRatioF());
    }

    void ShowBand(PicturePoint pressed, PicturePoint now) {
        const pxengine::PixelRect dragged =
            DraggedRect(pressed, now, m_frozen.width(), m_frozen.height());
        const QPointF topLeft = ToWidget(m_frozenOnScreen + QPoint(dragged.left, dragged.top));
        const QSizeF size = QSizeF(dragged.WidthPx(), dragged.HeightPx()) / devicePixelRatioF();
        m_band.setGeometry(QRectF(topLeft, size).toAlignedRect());
        m_band.setVisible(!dragged.Empty());
    }

    void Finish(const PickResult& result) {
        m_result = result;
        close();
    }

    QImage m_frozen;
    QPoint m_frozenOnScreen;
    QRubberBand m_band;
    std::optional<PicturePoint> m_pressed;
    bool m_grabbing = false;
    // A window closed by other means than a pick (a window manager's close)
    // picked nothing.
    PickResult m_result{PickResult::Outcome::Cancelled, {}, {}};
};

}  // namespace

PickResult PickRectangle(int argc, char* argv[], const pxengine::Image& frozen, int screenX,
                         int screenY) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("pixhound-grab");
    PickerWidget picker(frozen, screenX, screenY);
    picker.showFullScreen();
    QApplication::exec();
    return picker.Result();
}

}  // namespace pxgrab
