/*
 * Paints a desktop into a pixel buffer and cuts pieces out of it. MakeSyntheticScreen lays the
 * parts down from back to front through a Canvas, whose shapes all end in Fill, so whatever is
 * drawn later covers what was there. One random generator runs through the whole drawing: the same
 * seed gives the same pixels, and a draw added or dropped early on changes every random detail
 * after it.
 */
#include "bench/SyntheticScreen.h"

#include <algorithm>
#include <random>

namespace pxbench {

namespace {

constexpr std::uint32_t kPanel = 0xFFF0F0F0;
constexpr std::uint32_t kBorder = 0xFF7A7A7A;
constexpr std::uint32_t kButton = 0xFFE1E1E1;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kShadow = 0xFFA0A0A0;
constexpr std::uint32_t kTextShades[] = {0xFF000000, 0xFF3C3C3C, 0xFF808080, 0xFFB4B4B4};

// Draws straight into an image it only refers to, so the image must have its size and its pixels
// before the first call and must outlive the canvas.
struct Canvas {
    pxengine::Image& image;

    // Clips to the image, so callers may pass rectangles that reach over an edge: x = -5 with a
    // width of 10 paints columns 0 to 4.
    void Fill(int x, int y, int widthPx, int heightPx, std::uint32_t pixel) {
        for (int row = std::max(0, y); row < std::min(image.height, y + heightPx); ++row) {
            for (int column = std::max(0, x); column < std::min(image.width, x + widthPx);
                 ++column) {
                image.pixels[static_cast<std::size_t>(row) * image.width + column] = pixel;
            }
        }
    }

    // The one pixel wide lines lie inside the given rectangle. To go around something, the caller
    // passes a rectangle one pixel larger on each side.
    void Frame(int x, int y, int widthPx, int heightPx, std::uint32_t pixel) {
        Fill(x, y, widthPx, 1, pixel);
        Fill(x, y + heightPx - 1, widthPx, 1, pixel);
        Fill(x, y, 1, heightPx, pixel);
        Fill(x + widthPx - 1, y, 1, heightPx, pixel);
    }

    void HorizontalGradient(int x, int y, int widthPx, int heightPx, std::uint32_t from,
                            std::uint32_t to) {
        for (int column = 0; column < widthPx; ++column) {
            std::uint32_t pixel = 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8) {
                // Signed, because a channel may fall from left to right and b - a is then
                // negative.
                const auto a = static_cast<int>((from >> shift) & 0xFF);
                const auto b = static_cast<int>((to >> shift) & 0xFF);
                // Divides by the width, not the width less one, so the last column stops just
                // short of `to`: from 30 to 120 over 898 columns it reaches 30 + 90 * 897 / 898 =
                // 119.
                pixel |= static_cast<std::uint32_t>(a + (b - a) * column / widthPx) << shift;
            }
            Fill(x + column, y, 1, heightPx, pixel);
        }
    }

    // A photo-like thumbnail: a smooth gradient with grain, its colours
    // changing with the seed.
    void Photo(int x, int y, int widthPx, int heightPx, std::mt19937& random) {
        // Below 128, which keeps each channel inside its byte: red is at most 127 + 99 + 8 = 234,
        // and blue stays between 200 - 127 = 73 and 208. A larger value would spill into the
        // neighbouring channel.
        const auto base = static_cast<int>(random() % 128);
        for (int row = 0; row < heightPx; ++row) {
            for (int column = 0; column < widthPx; ++column) {
                const auto grain = static_cast<int>(random() % 9);
                const auto red = static_cast<std::uint32_t>(base + column * 100 / widthPx + grain);
                const auto green = static_cast<std::uint32_t>(40 + row * 120 / heightPx + grain);
                const auto blue = static_cast<std::uint32_t>(200 - base + grain);
                Fill(x + column, y + row, 1, 1, 0xFF000000u | (red << 16) | (green << 8) | blue);
            }
        }
    }

    // A line of glyph cells 7 x 12 with speckle, as anti-aliased text looks.
    void Text(int x, int y, int widthPx, std::mt19937& random) {
        // Only whole cells are drawn: a width of 58 takes seven, at offsets 0 to 48, and the rest
        // stays empty.
        for (int cell = x; cell + 7 <= x + widthPx; cell += 8) {
            if (random() % 6 == 0) {
                continue;  // a space
            }
            // Leaves the cell's top two rows, its last row and its last column blank, so that
            // lines and letters stay apart.
            for (int row = 2; row < 11; ++row) {
                for (int column = 0; column < 6; ++column) {
                    if (random() % 3 == 0) {
                        Fill(cell + column, y + row, 1, 1, kTextShades[random() % 4]);
                    }
                }
            }
        }
    }
};

}  // namespace

pxengine::Image MakeSyntheticScreen(std::uint32_t seed) {
    pxengine::Image image;
    image.width = kScreenWidthPx;
    image.height = kScreenHeightPx;
    image.pixels.resize(static_cast<std::size_t>(kScreenWidthPx) * kScreenHeightPx);
    Canvas canvas{image};
    // The standard fixes the numbers mt19937 gives, and the code takes plain remainders of them
    // instead of using a distribution, whose results may differ between libraries.
    std::mt19937 random(seed);
    for (int row = 0; row < kScreenHeightPx; ++row) {
        // Runs from 90 in the top row to 90 + 1079 * 120 / 1080 = 209 in the bottom one. These
        // rows cover the whole image, so no pixel keeps the value it had after the resize.
        const auto blue = static_cast<std::uint32_t>(90 + row * 120 / kScreenHeightPx);
        canvas.Fill(0, row, kScreenWidthPx, 1, 0xFF000000u | (30u << 16) | (60u << 8) | blue);
    }
    struct Window {
        int x, y, widthPx, heightPx;
    };
    // The order is the stacking order. The third window's thumbnail starts at (1900 - 240, 560 +
    // 120) = (1660, 680), and kPictureX and kPictureY point 8 pixels left of it and 6 above.
    // Moving or covering that window moves or spoils the benchmark picture.
    for (const Window& w : {Window{40, 30, 900, 620}, Window{700, 380, 760, 560},
                            Window{1200, 560, 700, 480}, Window{980, 60, 880, 440}}) {
        canvas.Fill(w.x, w.y, w.widthPx, w.heightPx, kPanel);
        canvas.Frame(w.x, w.y, w.widthPx, w.heightPx, kBorder);
        canvas.HorizontalGradient(w.x + 1, w.y + 1, w.widthPx - 2, 24, 0xFF1E5AA0, 0xFF78B4F0);
        canvas.Text(w.x + 10, w.y + 6, 200, random);
        // Stops 60 pixels above the window's lower edge to keep clear of the buttons. A line may
        // run into the thumbnail's place, which is why the thumbnail is drawn afterwards.
        for (int line = w.y + 40; line + 12 < w.y + w.heightPx - 60; line += 18) {
            canvas.Text(w.x + 12, line, w.widthPx / 2 + static_cast<int>(random() % 200), random);
        }
        for (int button = w.x + w.widthPx - 250; button < w.x + w.widthPx - 20; button += 110) {
            const int top = w.y + w.heightPx - 44;
            canvas.Fill(button, top, 96, 28, kButton);
            canvas.Frame(button, top, 96, 28, kBorder);
            canvas.Text(button + 20, top + 8, 56, random);
        }
        canvas.Photo(w.x + w.widthPx - 240, w.y + 120, 180, 150, random);
        canvas.Frame(w.x + w.widthPx - 241, w.y + 119, 182, 152, kBorder);
        for (int icon = w.x + w.widthPx - 200; icon < w.x + w.widthPx - 40; icon += 48) {
            // Sixteen squares of 8 pixels make an icon of 32 x 32: cell 6 goes to column 2, row 1,
            // at offset (16, 8).
            for (int cell = 0; cell < 16; ++cell) {
                canvas.Fill(icon + cell % 4 * 8, w.y + 40 + cell / 4 * 8, 8, 8,
                            0xFF000000u | (random() & 0xFFFFFF));
            }
        }
    }
    // A message box below the first window: a white body with a line of
    // text on top and two white buttons below.
    constexpr int kBoxX = 60;
    constexpr int kBoxY = 690;
    canvas.Fill(kBoxX, kBoxY, 480, 200, kWhite);
    canvas.Frame(kBoxX, kBoxY, 480, 200, kBorder);
    canvas.Text(kBoxX + 20, kBoxY + 30, 420, random);
    // Two buttons, at x = 210 and 320. Their place comes from the header, since pictures are cut
    // there, and has to stay within the box drawn above.
    for (int button = kButtonX; button < kButtonX + 220; button += 110) {
        canvas.Frame(button, kButtonY, kButtonWidthPx, kButtonHeightPx, kBorder);
        // A shadow inside the frame's lower and right edges.
        canvas.Fill(button + 1, kButtonY + kButtonHeightPx - 2, kButtonWidthPx - 2, 1, kShadow);
        canvas.Fill(button + kButtonWidthPx - 2, kButtonY + 1, 1, kButtonHeightPx - 2, kShadow);
        // The corners take the body's white to look rounded, and must come after the frame, which
        // would paint over them.
        for (const int cornerX : {button, button + kButtonWidthPx - 1}) {
            for (const int cornerY : {kButtonY, kButtonY + kButtonHeightPx - 1}) {
                canvas.Fill(cornerX, cornerY, 1, 1, kWhite);
            }
        }
        canvas.Text(button + 6, kButtonY + 6, 58, random);
    }
    return image;
}

// Unlike Fill this does not clip: the rectangle must lie within the image. One that is too wide
// would take in pixels of the next row, and one that is too low would read past the end.
pxengine::Image CropImage(const pxengine::Image& image, int x, int y, int widthPx, int heightPx) {
    pxengine::Image piece;
    piece.width = widthPx;
    piece.height = heightPx;
    for (int row = 0; row < heightPx; ++row) {
        const auto start =
            image.pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * image.width + x;
        piece.pixels.insert(piece.pixels.end(), start, start + widthPx);
    }
    return piece;
}

}  // namespace pxbench
