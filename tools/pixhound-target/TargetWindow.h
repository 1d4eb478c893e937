#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <random>
#include <vector>

#include "tools/pixhound-target/ClickRecord.h"
#include "tools/pixhound-target/TargetOptions.h"

// The target window: a fixed-size textured area with the pictures on it.
class TargetWindow : public QWidget {
public:
    struct ShownPicture {
        QImage image;
        QRect place;  // window coordinates
    };

    TargetWindow(const TargetOptions& options, std::vector<QImage> pictures, ClickRecord& record);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPoint RandomPlaceFor(QSize pictureSize, int skipIndex);
    void ReportShown();

    QImage m_background;
    std::vector<ShownPicture> m_pictures;
    ClickRecord& m_record;
    bool m_moveOnClick;
    bool m_shownReported = false;
    std::mt19937 m_random;
    QElapsedTimer m_clock;
};
