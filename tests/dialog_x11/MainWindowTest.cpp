#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>
#include <filesystem>
#include <iostream>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "support/StatusTexts.h"
#include "tests/dialog_x11/RealDialogFixture.h"

namespace dialogx11 {
namespace {

// The main dialog's size in dialog units.
constexpr double kTemplateWidthDlu = 447.0;
constexpr double kTemplateHeightDlu = 201.0;
// Dialog units round to whole pixels, separately across and down.
constexpr double kProportionTolerance = 0.03;

QImage ToQImage(const pxengine::Image& captured) {
    return QImage(reinterpret_cast<const uchar*>(captured.pixels.data()), captured.width,
                  captured.height, captured.width * 4, QImage::Format_RGB32)
        .copy();
}

int InkPixels(const QImage& alphaMap) {
    int ink = 0;
    for (int y = 0; y < alphaMap.height(); ++y) {
        for (int x = 0; x < alphaMap.width(); ++x) ink += qAlpha(alphaMap.pixel(x, y)) > 0 ? 1 : 0;
    }
    return ink;
}

// Every character of `text`, laid out in `font` as the control draws it
// (with Qt's fallback to other fonts), must come out as a real glyph of the
// font that ends up drawing it: not glyph 0, the missing-glyph box, and not
// a blank.
void ExpectRealGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont rawFont = run.rawFont();
        const QImage missingBox = rawFont.alphaMapForGlyph(0, QRawFont::PixelAntialiasing);
        for (const quint32 glyph : run.glyphIndexes()) {
            const QImage drawn = rawFont.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
            EXPECT_NE(glyph, 0u) << text.toStdString() << ": a character of "
                                 << rawFont.familyName().toStdString() << " is missing";
            EXPECT_GT(InkPixels(drawn), 0) << text.toStdString() << ": blank glyph " << glyph;
            EXPECT_NE(drawn, missingBox)
                << text.toStdString() << ": glyph " << glyph << " looks like the missing-glyph box";
        }
        glyphs += run.glyphIndexes().size();
    }
    EXPECT_EQ(glyphs, text.size()) << text.toStdString();
}

class MainWindowOnX : public RealDialogFixture {
protected:
    void SetUpOnDisplay() override { OpenDialog(); }

    pxengine::Image CaptureOnScreen(const QRect& area) {
        pxengine::Image image;
        EXPECT_TRUE(hand->Capture({area.x(), area.y(), area.width(), area.height()}, image))
            << hand->LastError();
        return image;
    }
};

TEST_F(MainWindowOnX, ClientAreaKeepsTheTemplateProportions) {
    const auto client = desktop->ClientRect(static_cast<platform::WindowId>(window->winId()));
    ASSERT_TRUE(client);
    const int widthPx = client->right - client->left;
    const int heightPx = client->bottom - client->top;
    // What the X server has is what the dialog asked for: no window manager
    // stretched the fixed-size window.
    EXPECT_EQ(widthPx, window->width());
    EXPECT_EQ(heightPx, window->height());
    const double proportions =
        (static_cast<double>(widthPx) / heightPx) / (kTemplateWidthDlu / kTemplateHeightDlu);
    EXPECT_NEAR(proportions, 1.0, kProportionTolerance) << widthPx << "x" << heightPx;
}

TEST_F(MainWindowOnX, ChineseTextRendersAsGlyphsInRedOnGreenStatusLine) {
    Click(ids::kStopButton);
    ASSERT_EQ(Text(ids::kStatusLine), statustext::kStopped);
    for (const int id : {ids::kStatusLine, ids::kBindButton, kSlots[0].imageCheck, ids::kTask1Check,
                         ids::kCalibrateButton, ids::kAutoClickButton}) {
        SCOPED_TRACE(id);
        ExpectRealGlyphs(QString::fromStdString(Text(id)), window->Control(id)->font());
    }

    // On the X server's screen the status line shows its text in red on a
    // green band.
    QWidget* statusLine = window->Control(ids::kStatusLine);
    const QRect area(statusLine->mapToGlobal(QPoint(0, 0)), statusLine->size());
    int red = 0;
    int green = 0;
    const auto countColours = [&] {
        const QImage shown = ToQImage(CaptureOnScreen(area));
        red = 0;
        green = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor colour = shown.pixelColor(x, y);
                red += colour.red() > 200 && colour.green() < 80 && colour.blue() < 80 ? 1 : 0;
                green += colour.green() > 200 && colour.red() < 80 && colour.blue() < 80 ? 1 : 0;
            }
        }
        return red > 0 && green > 0;
    };
    EXPECT_TRUE(WaitUntil(countColours)) << red << " red and " << green << " green pixels";
    EXPECT_GT(green, red) << "the green band should lie behind the text";

    // The window as the X server shows it, for the documentation; with a
    // window manager, its frame included.
    const bool framed = display->HasWindowManager();
    const QImage shown = ToQImage(CaptureOnScreen(DialogFrame()));
    const std::filesystem::path file = std::filesystem::path(PIXHOUND_SCREENSHOT_DIR) /
                                       (framed ? "main-window-framed.png" : "main-window.png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(shown.save(QString::fromStdString(file.string()), "PNG")) << file;
    std::cout << "main window screenshot: " << file.string() << "\n";
    RecordProperty("screenshot", file.string());
}

}  // namespace
}  // namespace dialogx11
