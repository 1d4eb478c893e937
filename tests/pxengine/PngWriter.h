#pragma once

#include <cstdint>
#include <vector>

#include "pxengine/Image.h"

namespace pxtest {

// The PNG file for `image` (BGRA pixels), with an alpha channel when
// `withAlpha` is set.
std::vector<std::uint8_t> WritePng(const pxengine::Image& image, bool withAlpha);

}  // namespace pxtest
