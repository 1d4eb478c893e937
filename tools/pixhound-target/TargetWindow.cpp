#include "tools/pixhound-target/TargetWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// A quiet, fixed texture: the same on every run, and unlike any picture a
// test would show, so that a search can only find the pictures.
QImage Texture(QSize size) {
    QImage texture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(texture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            std::uint32_t hash = static_cast<std::uint32_t>(x) * 374761393u +
                                 static_cast<std::uint32_t>(y) * 668265263u;
            hash = (hash ^ (hash >> 13)) * 1274126177u;
            const int grain = static_cast<int>(hash >> 27);  // 0..31
            const int stripe = ((x + y) / 12) % 2 == 0 ? 8 : 0;
            row[x] = qRgb(180 + grain + stripe, 190 + grain, 170 + grain / 2 + stripe);
        }
    }
    return texture;
}

QString ButtonName(Qt::MouseButton button) {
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

}  // namespace

TargetWindow::TargetWindow(const TargetOptions& options, std::vector<QImage> pictures,
                           ClickRecord& record)
    : m_background(Texture(options.windowSize)),
      m_record(record),
      m_moveOnClick(options.moveOnClick),
      m_random(options.seed) {
    m_clock.start();
    setWindowTitle("pixhound-target");
    setFixedSize(options.windowSize);
    if (options.windowPosition) {
        move(*options.windowPosition);
    }
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const QSize size = pictures[index].size();
        const QPoint place = options.pictures[index].position.value_or(
            RandomPlaceFor(size, static_cast<int>(index)));
        m_pictures.push_back({std::move(pictures[index]), QRect(place, size)});
        m_record.WriteLine(QString("picture index=%1 x=%2 y=%3 width=%4 height=%5 file=%6")
                               .arg(index)
                               .arg(place.x())
                               .arg(place.y())
                               .arg(size.width())
                               .arg(size.height())
                               .arg(options.pictures[index].file));
    }
}

QPoint TargetWindow::RandomPlaceFor(QSize pictureSize, int skipIndex) {
    const int maxX = std::max(0, width() - pictureSize.width());
    const int maxY = std::max(0, height() - pictureSize.height());
    QRect place;
    // Pictures that do not overlap are easier to tell apart; after enough
    // tries an overlap is accepted.
    for (int attempt = 0; attempt < 100; ++attempt) {
        place = QRect(std::uniform_int_distribution<int>(0, maxX)(m_random),
                      std::uniform_int_distribution<int>(0, maxY)(m_random), pictureSize.width(),
                      pictureSize.height());
        bool overlaps = false;
        for (int index = 0; index < static_cast<int>(m_pictures.size()); ++index) {
            overlaps =
                overlaps || (index != skipIndex && m_pictures[index].place.intersects(place));
        }
        if (!overlaps) {
            break;
        }
    }
    return place.topLeft();
}

void TargetWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_background);
    for (const ShownPicture& picture : m_pictures) {
        painter.drawImage(picture.place.topLeft(), picture.image);
    }
    if (!m_shownReported) {
        // After the first paint has gone out the window is really on screen.
        QTimer::singleShot(0, this, &TargetWindow::ReportShown);
    }
}

void TargetWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    update();
}

void TargetWindow::ReportShown() {
    if (m_shownReported) {
        return;
    }
    m_shownReported = true;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    m_record.WriteLine(QString("shown window=%1 screen=%2,%3 width=%4 height=%5")
                           .arg(winId())
                           .arg(origin.x())
                           .arg(origin.y())
                           .arg(width())
                           .arg(height()));
}

void TargetWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QPoint onScreen = event->globalPosition().toPoint();
    // The picture drawn last lies on top.
    int hit = -1;
    for (int index = static_cast<int>(m_pictures.size()) - 1; index >= 0 && hit < 0; --index) {
        if (m_pictures[index].place.contains(at)) {
            hit = index;
        }
    }
    m_record.WriteLine(QString("click ms=%1 time=%2 button=%3 window=%4,%5 screen=%6,%7 picture=%8")
                           .arg(m_clock.elapsed())
                           .arg(event->timestamp())
                           .arg(ButtonName(event->button()))
                           .arg(at.x())
                           .arg(at.y())
                           .arg(onScreen.x())
                           .arg(onScreen.y())
                           .arg(hit < 0 ? QString("none") : QString::number(hit)));
    if (m_moveOnClick && hit >= 0) {
        ShownPicture& picture = m_pictures[hit];
        picture.place.moveTopLeft(RandomPlaceFor(picture.place.size(), hit));
        m_record.WriteLine(QString("moved index=%1 x=%2 y=%3")
                               .arg(hit)
                               .arg(picture.place.x())
                               .arg(picture.place.y()));
        update();
    }
}
