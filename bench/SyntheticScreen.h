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

// The first button of the message box, white with a grey frame, rounded
// corners and dark text: a picture of it is about 80 % white, and the box's
// white body matches it at 70 % wherever it is as large.
inline constexpr int kButtonX = 210;
inline constexpr int kButtonY = 830;
inline constexpr int kButtonWidthPx = 70;
inline constexpr int kButtonHeightPx = 25;

pxengine::Image CropImage(const pxengine::Image& image, int x, int y, int widthPx, int heightPx);

}  // namespace pxbench
