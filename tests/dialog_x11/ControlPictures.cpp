/*
 * Paints push buttons and checkbox rows pixel by pixel: a filled background, a one-pixel frame,
 * then a dot pattern that depends on the label number. Rows and columns of look-alikes are built
 * from these single pictures, and further helpers place them and measure how alike two are.
 */
#include "tests/dialog_x11/ControlPictures.h"

#include <cstdint>
#include <random>

#include "tests/pxengine/TestImages.h"

namespace dialogx11 {
namespace {

constexpr std::uint32_t kBody = 0xFFE4E4E4u;
constexpr std::uint32_t kBorder = 0xFF7A7A7Au;
constexpr std::uint32_t kInk = 0xFF202020u;
constexpr std::uint32_t kRowBackground = 0xFFFFFFFFu;
constexpr int kDotPx = 2;

// Pixels lie row by row; nothing checks the range, so callers must keep x and y inside the image.
void Set(pxengine::Image& image, int x, int y, std::uint32_t colour) {
    image.pixels[static_cast<std::size_t>(y) * image.width + x] = colour;
}

void Frame(pxengine::Image& image, int left, int top, int widthPx, int heightPx) {
    for (int x = left; x < left + widthPx; ++x) {
        Set(image, x, top, kBorder);
        Set(image, x, top + heightPx - 1, kBorder);
    }
    for (int y = top; y < top + heightPx; ++y) {
        Set(image, left, y, kBorder);
        Set(image, left + widthPx - 1, y, kBorder);
    }
}

// Half the dots inked, at random for the label: two labels then differ in
// about a quarter of the label's area.
void Label(pxengine::Image& image, int left, int top, int columns, int rows, int label) {
    // Seeded from the label alone, so that repeated calls for one label draw the same dots and a
    // picture can be matched with its control.
    std::mt19937 random(static_cast<std::uint32_t>(label) * 7919u + 17u);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (std::bernoulli_distribution(0.5)(random)) {
                for (int dy = 0; dy < kDotPx; ++dy) {
                    for (int dx = 0; dx < kDotPx; ++dx) {
                        Set(image, left + column * kDotPx + dx, top + row * kDotPx + dy, kInk);
                    }
                }
            }
        }
    }
}

}  // namespace

pxengine::Image PushButtonPicture(int label) {
    pxengine::Image button = pxtest::Filled(kPushButtonWidthPx, kPushButtonHeightPx, kBody);
    Frame(button, 0, 0, kPushButtonWidthPx, kPushButtonHeightPx);
    // 12 by 4 dots of 2 px cover 24 x 8 px, which leaves 12 px free at each side and 6 above and
    // below. Only these 192 of 960 pixels can differ between labels, so two buttons share at least
    // 0.8.
    Label(button, 12, 6, 12, 4, label);
    return button;
}

pxengine::Image CheckboxRowPicture(int label) {
    pxengine::Image row = pxtest::Filled(kCheckboxRowWidthPx, kCheckboxRowHeightPx, kRowBackground);
    Frame(row, 2, 2, 12, 12);
    // The label takes 48 x 8 of the 120 x 16 px, again a fifth of the picture.
    Label(row, 20, 4, 24, 4, label);
    return row;
}

std::vector<pxengine::Image> PushButtonRow(int count) {
    std::vector<pxengine::Image> row;
    for (int label = 0; label < count; ++label) row.push_back(PushButtonPicture(label));
    return row;
}

std::vector<pxengine::Image> CheckboxColumn(int count) {
    std::vector<pxengine::Image> column;
    for (int label = 0; label < count; ++label) column.push_back(CheckboxRowPicture(label));
    return column;
}

std::vector<ControlPlace> ControlPlaces(int count, ControlPlace first, ControlPlace step) {
    std::vector<ControlPlace> places;
    for (int index = 0; index < count; ++index) {
        // With first {10, 20} and step {60, 0}, index 2 stands at {130, 20}.
        places.push_back({first.x + index * step.x, first.y + index * step.y});
    }
    return places;
}

// Compares whole pixel values by index, so the pictures must match in size and have at least one
// pixel.
double EqualShare(const pxengine::Image& first, const pxengine::Image& second) {
    std::size_t equal = 0;
    for (std::size_t index = 0; index < first.pixels.size(); ++index) {
        equal += first.pixels[index] == second.pixels[index] ? 1 : 0;
    }
    return static_cast<double>(equal) / static_cast<double>(first.pixels.size());
}

}  // namespace dialogx11
