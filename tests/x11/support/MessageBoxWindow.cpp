/*
 * Draws the parts of a message box as images and puts them up as a grey window with three child
 * windows. Open makes the top-level window first, because the children are added to it, and hands
 * out the box only when all three exist. Pictures and positions come from the same rectangles, so
 * each picture fills its window. PartName later turns window ids back into names.
 */
#include "tests/x11/support/MessageBoxWindow.h"

#include <algorithm>

#include "tests/pxengine/TestImages.h"
#include "tests/x11/support/StrokeText.h"

namespace x11test {
namespace {

constexpr std::uint32_t kGrey = 0xFFD9D9D9;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr int kCornerRadiusPx = 5;
constexpr int kLabelTextLeftPx = 8;

// Long enough to run across most of the label, as a message does.
constexpr const char* kMessage = "Accept the licence and install this?";

// "Accept" is 35 pixels wide, so on the 70 x 25 button it starts at (17, 9). Text larger than the
// image makes DrawStrokeText throw.
void DrawCentredText(pxengine::Image& image, const char* text) {
    DrawStrokeText(image, (image.width - StrokeTextWidthPx(text)) / 2,
                   (image.height - kStrokeLetterHeightPx) / 2, text, kBlack);
}

// The one-pixel frame is drawn before the text. The 36 characters of the message take 215 pixels
// from x = 8 and end at 223 of 237; more than 38 characters would no longer fit.
pxengine::Image LabelPicture() {
    pxengine::Image label = pxtest::Filled(MessageBoxWindow::kLabel.WidthPx(),
                                           MessageBoxWindow::kLabel.HeightPx(), kWhite);
    for (int y = 0; y < label.height; ++y) {
        for (int x = 0; x < label.width; ++x) {
            if (x == 0 || y == 0 || x == label.width - 1 || y == label.height - 1) {
                label.pixels[static_cast<std::size_t>(y) * label.width + x] = kBlack;
            }
        }
    }
    DrawStrokeText(label, kLabelTextLeftPx, (label.height - kStrokeLetterHeightPx) / 2, kMessage,
                   kBlack);
    return label;
}

// A white rounded rectangle with a black outline over the box's grey,
// filling the button's window.
pxengine::Image ButtonPicture(int widthPx, int heightPx, const char* text) {
    // A pixel belongs to the shape when it lies within the radius of the rectangle inset by that
    // radius. At the corner, (0, 0) is 50 in squared distance from (5, 5) and falls outside, while
    // (2, 1) is exactly 25 and counts. Both sides must be at least 11 pixels, or clamp would get a
    // lower bound above its upper one.
    const auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= widthPx || y >= heightPx) return false;
        const int nearestX = std::clamp(x, kCornerRadiusPx, widthPx - 1 - kCornerRadiusPx);
        const int nearestY = std::clamp(y, kCornerRadiusPx, heightPx - 1 - kCornerRadiusPx);
        return (x - nearestX) * (x - nearestX) + (y - nearestY) * (y - nearestY) <=
               kCornerRadiusPx * kCornerRadiusPx;
    };
    pxengine::Image button = pxtest::Filled(widthPx, heightPx, kGrey);
    for (int y = 0; y < heightPx; ++y) {
        for (int x = 0; x < widthPx; ++x) {
            if (!inside(x, y)) continue;
            // Outline pixels are those of the shape with at least one of their four direct
            // neighbours outside it.
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            button.pixels[static_cast<std::size_t>(y) * widthPx + x] = edge ? kBlack : kWhite;
        }
    }
    DrawCentredText(button, text);
    return button;
}

}  // namespace

std::unique_ptr<MessageBoxWindow> MessageBoxWindow::Open(const std::string& display, int x, int y) {
    auto box = TestWindow::Open(display, x, y, pxtest::Filled(kWidthPx, kHeightPx, kGrey));
    if (!box) return nullptr;
    const xcb_window_t label = box->AddChild(kLabel.left, kLabel.top, LabelPicture());
    const xcb_window_t accept = box->AddChild(
        kAccept.left, kAccept.top, ButtonPicture(kAccept.WidthPx(), kAccept.HeightPx(), "Accept"));
    const xcb_window_t decline =
        box->AddChild(kDecline.left, kDecline.top,
                      ButtonPicture(kDecline.WidthPx(), kDecline.HeightPx(), "Decline"));
    // Returning here also drops the unique_ptr to the top-level window, so no half-built box
    // reaches the caller.
    if (label == XCB_WINDOW_NONE || accept == XCB_WINDOW_NONE || decline == XCB_WINDOW_NONE) {
        return nullptr;
    }
    return std::make_unique<MessageBoxWindow>(std::move(box), label, accept, decline);
}

MessageBoxWindow::MessageBoxWindow(std::unique_ptr<TestWindow> box, xcb_window_t label,
                                   xcb_window_t accept, xcb_window_t decline)
    : m_box(std::move(box)), m_label(label), m_accept(accept), m_decline(decline) {}

std::string MessageBoxWindow::PartName(std::uint32_t window) const {
    if (window == m_box->Id()) return "box";
    if (window == m_label) return "label";
    if (window == m_accept) return "Accept";
    if (window == m_decline) return "Decline";
    return "window " + std::to_string(window);
}

}  // namespace x11test
