/*
 * Draws text from a table of letter bitmaps straight into an image's pixels. DrawStrokeText first
 * checks the box of the whole text against the image, then looks up each character and sets only
 * the pixels of its strokes, leaving the background as it was. Measuring and drawing use the same
 * pitch, so a caller can place text by its measured width.
 */
#include "tests/x11/support/StrokeText.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace x11test {
namespace {

constexpr int kLetterWidthPx = 5;
constexpr int kLetterPitchPx = kLetterWidthPx + 1;

struct Letter {
    char character;
    // Rows top to bottom, '#' for a pixel of the stroke.
    std::array<const char*, kStrokeLetterHeightPx> rows;
};

// A new letter needs all seven rows of five characters each: the drawing loop reads every one, and
// a row left out would be a null pointer.
constexpr std::array kLetters = {
    Letter{'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    Letter{'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    Letter{'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    Letter{'c', {".....", ".....", ".###.", "#....", "#....", "#....", ".###."}},
    Letter{'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"}},
    Letter{'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    Letter{'h', {"#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    Letter{'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."}},
    Letter{'l', {".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    Letter{'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"}},
    Letter{'p', {".....", ".....", "####.", "#...#", "####.", "#....", "#...."}},
    Letter{'s', {".....", ".....", ".####", "#....", ".###.", "....#", "####."}},
    Letter{'t', {".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."}},
    Letter{'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    Letter{' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

const Letter& LetterOf(char character) {
    const auto* letter = std::ranges::find(kLetters, character, &Letter::character);
    if (letter == kLetters.end()) {
        throw std::invalid_argument(std::string("no stroke letter for '") + character + "'");
    }
    return *letter;
}

}  // namespace

// The gap after the last letter does not count: six letters take 6 * 6 - 1 = 35 pixels. Empty text
// is a case of its own because the formula would give -1.
int StrokeTextWidthPx(std::string_view text) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * kLetterPitchPx - 1;
}

void DrawStrokeText(pxengine::Image& image, int x, int y, std::string_view text,
                    std::uint32_t pixel) {
    // Checked before the first pixel is set, so text that does not fit leaves the image untouched.
    // An exact fit is accepted.
    if (x < 0 || y < 0 || x + StrokeTextWidthPx(text) > image.width ||
        y + kStrokeLetterHeightPx > image.height) {
        throw std::invalid_argument("the text does not fit in the image");
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Lookup happens while drawing, so an unknown character throws after the letters before it
        // are already in the image.
        const Letter& letter = LetterOf(text[index]);
        const int left = x + static_cast<int>(index) * kLetterPitchPx;
        for (int row = 0; row < kStrokeLetterHeightPx; ++row) {
            for (int column = 0; column < kLetterWidthPx; ++column) {
                if (letter.rows[static_cast<std::size_t>(row)][column] == '#') {
                    // Pixels lie row by row from the top. With x = 17, the second letter's columns
                    // are 23 to 27.
                    image.pixels[static_cast<std::size_t>(y + row) * image.width + left + column] =
                        pixel;
                }
            }
        }
    }
}

}  // namespace x11test
