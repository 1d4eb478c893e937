/*
 * Paints a sample tile in two passes: a dark frame and a patterned fill for the whole square, then
 * the slot's number in white on top. The number has to come last, since the fill sets every pixel.
 * The slot picks the base hue, while the task shifts that hue and picks the pattern that shades
 * it.
 */
#include "samples/SamplePicture.h"

#include <QColor>
#include <QString>

#include <array>

namespace {

// Digits as 5 x 7 bitmaps, one row a string.
constexpr std::array<std::array<const char*, 7>, 10> kDigits = {{
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
}};

constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;
constexpr int kGlyphScale = 3;
constexpr int kGlyphGapPx = 3;
constexpr int kFramePx = 2;

// The fill of a tile: a hue of the slot shaded by a pattern of the task, so
// that no colour covers more than a small part of it.
QColor Fill(int task, int slot, int x, int y) {
    // Slots lie 36 degrees apart and tasks 12, so the thirty tiles of tasks 1 to 3 and slots 1 to
    // 10 get distinct hues: task 3, slot 10 gives 324 + 24 = 348.
    const int hue = (slot - 1) * 36 + (task - 1) * 12;
    int shade = 0;
    switch (task) {
        case 1:  // rings around the centre
            shade = ((x - kSamplePicturePx / 2) * (x - kSamplePicturePx / 2) +
                     (y - kSamplePicturePx / 2) * (y - kSamplePicturePx / 2)) /
                    24 % 8;
            break;
        case 2:  // diagonal bands
            shade = (x + y) / 3 % 8;
            break;
        default:  // a checker of small squares
            shade = (x / 4 + y / 4) % 2 * 4 + y % 4;
            break;
    }
    // Each pattern yields a shade from 0 to 7, which keeps saturation within 200 to 249 and value
    // within 120 to 232, inside the 255 limit of fromHsv.
    return QColor::fromHsv(hue % 360, 200 + shade * 7, 120 + shade * 16);
}

// Takes a non-negative number of at most two digits: a minus sign has no glyph, and three digits
// would need 51 of the 48 pixels.
void DrawNumber(QImage& image, int number) {
    const QString digits = QString::number(number);
    // The last digit has no gap after it: "10" is 2 * 18 - 3 = 33 pixels wide and starts at x = 7.
    const int widthPx =
        static_cast<int>(digits.size()) * (kGlyphColumns * kGlyphScale + kGlyphGapPx) - kGlyphGapPx;
    const int left = (kSamplePicturePx - widthPx) / 2;
    const int top = (kSamplePicturePx - kGlyphRows * kGlyphScale) / 2;
    for (qsizetype index = 0; index < digits.size(); ++index) {
        const auto& glyph = kDigits[digits[index].digitValue()];
        const int glyphLeft =
            left + static_cast<int>(index) * (kGlyphColumns * kGlyphScale + kGlyphGapPx);
        for (int row = 0; row < kGlyphRows * kGlyphScale; ++row) {
            for (int column = 0; column < kGlyphColumns * kGlyphScale; ++column) {
                if (glyph[row / kGlyphScale][column / kGlyphScale] == '#') {
                    image.setPixel(glyphLeft + column, top + row, qRgb(255, 255, 255));
                }
            }
        }
    }
}

}  // namespace

QImage SamplePicture(int task, int slot) {
    QImage image(kSamplePicturePx, kSamplePicturePx, QImage::Format_RGB32);
    for (int y = 0; y < kSamplePicturePx; ++y) {
        for (int x = 0; x < kSamplePicturePx; ++x) {
            const bool frame = x < kFramePx || y < kFramePx || x >= kSamplePicturePx - kFramePx ||
                               y >= kSamplePicturePx - kFramePx;
            image.setPixel(x, y, frame ? qRgb(30, 30, 40) : Fill(task, slot, x, y).rgb());
        }
    }
    DrawNumber(image, slot);
    return image;
}
