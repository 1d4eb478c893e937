#pragma once

#include <cstdint>

#include "pxengine/Image.h"

// The tint a control takes while the pointer is over it.
inline constexpr std::uint32_t kHoverTint = 0xFFCDE8FFu;

// `picture` as a control under the pointer shows it: its most frequent
// colour (a button's body, a row's background) becomes kHoverTint, as a real
// button lights up, so that a picture cut from the plain look no longer
// matches it.
pxengine::Image HoverLook(const pxengine::Image& picture);
