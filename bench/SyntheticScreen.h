#pragma once

#include <cstdint>

#include "pxengine/Image.h"

namespace pxbench {

inline constexpr int kScreenWidthPx = 1920;
inline constexpr int kScreenHeightPx = 1080;

// A desktop as a user's would look: a gradient background, windows with
// gradient title bars, flat bodies, lines of text-like speckle in a few
// shades, buttons and colourful icons. Different seeds give different text
// and icons on the same layout and colours.
pxengine::Image MakeSyntheticScreen(std::uint32_t seed);

// Where the benchmark pictures are cut from: the top-left corner of the
// thumbnail in the lower right window, with a little of its frame and the
// panel, so that a search crosses most of the screen.
inline constexpr int kPictureX = 1652;
inline constexpr int kPictureY = 674;

pxengine::Image CropImage(const pxengine::Image& image, int x, int y, int sizePx);

}  // namespace pxbench
