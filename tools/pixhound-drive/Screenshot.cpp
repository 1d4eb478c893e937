#include "tools/pixhound-drive/Screenshot.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstring>

#include "pxengine/x11/X11ScreenBackend.h"
#include "tools/pixhound-drive/DriveError.h"

namespace drive {

void SaveScreenshot(const ScreenRect& area, const std::filesystem::path& file) {
    auto screen = pxengine::x11::X11ScreenBackend::Create();
    if (!screen) {
        throw DriveError("cannot open the X display to take a screenshot");
    }
    const auto bounds = screen->ScreenBounds();
    const QRect shown = bounds ? QRect(area.left, area.top, area.width, area.height)
                                     .intersected(QRect(0, 0, bounds->width, bounds->height))
                               : QRect();
    pxengine::Image captured;
    if (shown.isEmpty() ||
        !screen->Capture({shown.x(), shown.y(), shown.width(), shown.height()}, captured)) {
        throw DriveError("cannot capture the screen: " + screen->LastError());
    }
    // Captured pixels are 0xAARRGGBB words, as QImage keeps RGB32.
    QImage image(captured.width, captured.height, QImage::Format_RGB32);
    for (int y = 0; y < captured.height; ++y) {
        std::memcpy(image.scanLine(y),
                    &captured.pixels[static_cast<std::size_t>(y) * captured.width],
                    static_cast<std::size_t>(captured.width) * sizeof(std::uint32_t));
    }
    // A palette of 256 colours keeps the file small enough to put beside
    // documentation; the target's grainy background is what costs most.
    const QImage palette = image.convertToFormat(
        QImage::Format_Indexed8, Qt::AutoColor | Qt::ThresholdDither | Qt::AvoidDither);
    // Quality 0 asks for the strongest compression PNG has.
    if (!palette.save(QString::fromStdString(file.string()), "PNG", 0)) {
        throw DriveError("cannot write " + file.string());
    }
}

}  // namespace drive
