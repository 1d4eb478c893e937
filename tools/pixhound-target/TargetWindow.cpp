/*
 * Shows one fixed-size Qt window and turns its mouse events into calls on a TargetScene. The
 * constructor converts each picture once into its plain, hover and greyed looks, and a paint only
 * picks among them by index. A true answer from the scene to a click, move or leave leads to
 * update(), which queues a repaint. Painting also starts the report of the window's id and screen
 * origin, as long as the scene says it has not been made.
 */
#include "tools/pixhound-target/TargetWindow.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

#include "tools/pixhound-target/DisabledLook.h"
#include "tools/pixhound-target/HoverLook.h"
#include "tools/pixhound-target/TargetTexture.h"

namespace {

// The engine's pixels (0xAARRGGBB) are Qt's ARGB32 layout.
QImage ToQImage(const pxengine::Image& image) {
    // Format_RGB32 makes Qt ignore the alpha byte, so a picture without alpha is drawn opaque
    // whatever that byte holds.
    QImage converted(image.width, image.height,
                     image.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        // The start of a row is y times width: with a width of 100, row 2 starts at pixel 200. The
        // cast comes first so that the product is not worked out in int.
        std::memcpy(converted.scanLine(y), &image.pixels[static_cast<std::size_t>(y) * image.width],
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    }
    return converted;
}

const char* ButtonName(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return "left";
        case Qt::RightButton:
            return "right";
        case Qt::MiddleButton:
            return "middle";
        default:
            return "other";
    }
}

// The target window: a fixed-size textured area with the pictures on it.
class TargetWindow : public QWidget {
public:
    TargetWindow(const pxengine::Image& texture, const std::vector<pxengine::Image>& pictures,
                 TargetScene& scene)
        : m_background(ToQImage(texture)), m_scene(scene) {
        for (const pxengine::Image& picture : pictures) {
            // The three lists grow in step, because paintEvent uses one index for all of them and
            // for the scene's places.
            m_pictures.push_back(ToQImage(picture));
            m_hoverPictures.push_back(ToQImage(HoverLook(picture)));
            m_greyedPictures.push_back(ToQImage(DisabledLook(picture)));
        }
        // Moves without a button pressed, for the hover look.
        setMouseTracking(true);
        setWindowTitle("pixhound-target");
        setFixedSize(texture.width, texture.height);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_background);
        for (std::size_t index = 0; index < m_pictures.size(); ++index) {
            const TargetScene::Place& place = m_scene.Places()[index];
            // Greyed is asked before hovered, so a picture that is both gets the greyed look.
            // Where pictures overlap, the later one covers the earlier.
            painter.drawImage(place.x, place.y,
                              m_scene.Greyed(index)    ? m_greyedPictures[index]
                              : m_scene.Hovered(index) ? m_hoverPictures[index]
                                                       : m_pictures[index]);
        }
        if (!m_scene.ShownReported()) {
            // After the first paint has gone out the window is really on screen.
            QTimer::singleShot(0, this, [this] {
                // This is the top left corner of the drawing area, without title bar or frame, so
                // adding a picture's place to it gives screen coordinates.
                const QPoint origin = mapToGlobal(QPoint(0, 0));
                m_scene.ReportShown(static_cast<std::uint32_t>(winId()), origin.x(), origin.y());
            });
        }
    }

    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        update();
    }

    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        const QPoint onScreen = event->globalPosition().toPoint();
        if (m_scene.Click(ButtonName(event->button()),
                          static_cast<std::uint32_t>(event->timestamp()), at.x(), at.y(),
                          onScreen.x(), onScreen.y())) {
            update();
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (m_scene.PointerAt(at.x(), at.y())) {
            update();
        }
    }

    void leaveEvent(QEvent*) override {
        // No move event follows once the pointer is outside, so the scene has to be told here or
        // it would keep its last pointer position.
        if (m_scene.PointerLeft()) {
            update();
        }
    }

private:
    QImage m_background;
    std::vector<QImage> m_pictures;
    std::vector<QImage> m_hoverPictures;
    std::vector<QImage> m_greyedPictures;
    // Held by reference, so the scene must outlive the window.
    TargetScene& m_scene;
};

}  // namespace

int RunTargetWindow(int argc, char* argv[], const TargetOptions& options,
                    const std::vector<pxengine::Image>& pictures, TargetScene& scene) {
    // Qt needs the application object before any widget exists. Being declared first, it is also
    // destroyed after the window.
    QApplication application(argc, argv);
    QApplication::setApplicationName("pixhound-target");
    TargetWindow window(TargetTexture(options.widthPx, options.heightPx), pictures, scene);
    if (options.windowPosition) {
        window.move(options.windowPosition->x, options.windowPosition->y);
    }
    window.show();
    return QApplication::exec();
}
