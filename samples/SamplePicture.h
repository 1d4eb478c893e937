#pragma once

#include <QImage>

// The reference picture of one slot of one sample task: a tile that carries
// the slot's number, in colours and a pattern of its task. Every tile of
// every task differs from every other in most of its pixels, and none is
// mostly one colour, so a search at the tool's similarity finds exactly the
// tile asked for and never the demo window's background.
QImage SamplePicture(int task, int slot);

// Width and height of every sample picture in pixels: larger than the 25 x 25
// box the scan clicks into, so that every click of a hit lands on the tile.
inline constexpr int kSamplePicturePx = 48;
