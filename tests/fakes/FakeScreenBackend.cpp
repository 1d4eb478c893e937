#include "tests/fakes/FakeScreenBackend.h"

#include <algorithm>
#include <stdexcept>

namespace pxtest {

std::optional<pxengine::ScreenArea> FakeScreenBackend::ScreenBounds() {
    return pxengine::ScreenArea{0, 0, screen.width, screen.height};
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
    captures.push_back(area);
    if (failCapture || area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 ||
        area.x + area.width > screen.width || area.y + area.height > screen.height) {
        return false;
    }
    image.width = area.width;
    image.height = area.height;
    image.hasAlpha = false;
    image.pixels.resize(static_cast<std::size_t>(area.width) * area.height);
    // Row by row as a server copies, so that benchmarks can stand on it too.
    for (int y = 0; y < area.height; ++y) {
        const auto from =
            screen.pixels.begin() + static_cast<std::ptrdiff_t>(area.y + y) * screen.width + area.x;
        std::copy(from, from + area.width,
                  image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * area.width);
    }
    return true;
}

bool FakeScreenBackend::MovePointer(int screenX, int screenY) {
    if (failInput) {
        return false;
    }
    moves.push_back({screenX, screenY});
    return true;
}

bool FakeScreenBackend::ClickLeft() {
    if (failInput) {
        return false;
    }
    ++clicks;
    return true;
}

std::uint32_t FakeScreenBackend::ApplicationWindowAtPointer() {
    return windowAtPointer;
}

}  // namespace pxtest
