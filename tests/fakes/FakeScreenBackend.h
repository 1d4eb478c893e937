#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pxengine/ScreenBackend.h"

namespace pxtest {

struct ScreenPoint {
    int x = 0;
    int y = 0;

    bool operator==(const ScreenPoint&) const = default;
    auto operator<=>(const ScreenPoint&) const = default;
};

// A screen made of one image with windows placed on it by the test; it
// records every pointer move, click and capture the engine asks for. Its
// state is open to the test that drives it.
class FakeScreenBackend final : public pxengine::ScreenBackend {
public:
    explicit FakeScreenBackend(pxengine::Image screenImage) : screen(std::move(screenImage)) {}

    std::optional<pxengine::ScreenArea> ScreenBounds() override;
    std::optional<pxengine::ScreenArea> ClientAreaOnScreen(std::uint32_t window) override;
    bool Capture(const pxengine::ScreenArea& area, pxengine::Image& image) override;
    bool MovePointer(int screenX, int screenY) override;
    bool ClickLeft() override;
    std::uint32_t ApplicationWindowAtPointer() override;
    std::optional<pxengine::ScreenPoint> PointerPosition() override;
    bool WindowShowsAt(std::uint32_t window, pxengine::ScreenPoint point) override;
    std::string LastError() const override { return lastError; }

    // What the test controls.
    pxengine::Image screen;
    // Where the screen image's top-left pixel lies: left of or above (0, 0)
    // when a monitor lies there.
    int originX = 0;
    int originY = 0;
    std::map<std::uint32_t, pxengine::ScreenArea> windows;
    // Other programs' windows, on top of every window of `windows`.
    std::vector<pxengine::ScreenArea> windowsOnTop;
    ScreenPoint pointer;
    std::uint32_t windowAtPointer = 0;
    bool failInput = false;
    bool failCapture = false;
    bool throwOnCapture = false;
    std::string lastError;

    // What the engine did.
    std::vector<ScreenPoint> moves;
    std::vector<pxengine::ScreenArea> captures;
    int clicks = 0;
    // Where the pointer stood at each click.
    std::vector<ScreenPoint> clickPoints;
};

}  // namespace pxtest
