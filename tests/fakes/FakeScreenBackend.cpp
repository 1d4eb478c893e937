/*
 * Plays the screen from one in-memory image and a table of window rectangles. Callers speak in
 * screen coordinates, which Capture shifts by the origin to reach the image's pixels. Moves update
 * the pointer that later clicks and position queries use, and the failure switches are read anew
 * at each call.
 */
#include "tests/fakes/FakeScreenBackend.h"

#include <algorithm>
#include <stdexcept>

namespace pxtest {

std::optional<pxengine::ScreenArea> FakeScreenBackend::ScreenBounds() {
    return pxengine::ScreenArea{originX, originY, screen.width, screen.height};
}

std::optional<pxengine::ScreenArea> FakeScreenBackend::ClientAreaOnScreen(std::uint32_t window) {
    const auto found = windows.find(window);
    if (found == windows.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool FakeScreenBackend::Capture(const pxengine::ScreenArea& area, pxengine::Image& image) {
    if (throwOnCapture) {
        throw std::runtime_error("capture");
    }
    // Noted before the checks, so a refused capture is listed too, but one that throws is not.
    captures.push_back(area);
    // With originX at -1920, an area at x -1900 starts at image column 20.
    const int left = area.x - originX;
    const int top = area.y - originY;
    // An area partly off the screen is refused, not clipped: left 90 and width 20 reach 110 on a
    // screen 100 wide.
    if (failCapture || left < 0 || top < 0 || area.width <= 0 || area.height <= 0 ||
        left + area.width > screen.width || top + area.height > screen.height) {
        return false;
    }
    image.width = area.width;
    image.height = area.height;
    image.hasAlpha = false;
    image.pixels.resize(static_cast<std::size_t>(area.width) * area.height);
    // Row by row as a server copies, so that benchmarks can stand on it too.
    for (int y = 0; y < area.height; ++y) {
        const auto from =
            screen.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * screen.width + left;
        std::copy(from, from + area.width,
                  image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * area.width);
    }
    return true;
}

bool FakeScreenBackend::MovePointer(int screenX, int screenY) {
    if (failInput) {
        // A failed move leaves the pointer and the list of moves as they were.
        return false;
    }
    moves.push_back({screenX, screenY});
    pointer = {screenX, screenY};
    return true;
}

bool FakeScreenBackend::ClickLeft() {
    if (failInput) {
        return false;
    }
    ++clicks;
    clickPoints.push_back(pointer);
    return true;
}

std::uint32_t FakeScreenBackend::ApplicationWindowAtPointer() {
    return windowAtPointer;
}

std::optional<pxengine::ScreenPoint> FakeScreenBackend::PointerPosition() {
    return pxengine::ScreenPoint{pointer.x, pointer.y};
}

namespace {

// The right and bottom edges lie outside: x 10 with width 5 covers 10 to 14.
bool Contains(const pxengine::ScreenArea& area, pxengine::ScreenPoint point) {
    return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y &&
           point.y < area.y + area.height;
}

}  // namespace

bool FakeScreenBackend::WindowShowsAt(std::uint32_t window, pxengine::ScreenPoint point) {
    const auto found = windows.find(window);
    return found != windows.end() && Contains(found->second, point) &&
           std::ranges::none_of(windowsOnTop,
                                [point](const auto& above) { return Contains(above, point); });
}

}  // namespace pxtest
