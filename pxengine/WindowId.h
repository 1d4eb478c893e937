#pragma once

#include <cstdint>

namespace pxengine {

// A window as the windowing system names it. Ids are 32 bits wide on every
// system the engine serves: X11 ids are, and so are the significant bits of
// a Windows window handle.
struct WindowId {
    std::uint32_t value = 0;

    bool operator==(const WindowId&) const = default;
};

}  // namespace pxengine
