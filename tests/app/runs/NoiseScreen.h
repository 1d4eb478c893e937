#pragma once

#include "pxengine/Image.h"

// The screen the real-engine tests search: 200 x 150 pixels of noise with
// the 12 x 9 noise picture at (70, 55), where nothing else matches it.
const pxengine::Image& NoisePicture();
pxengine::Image NoiseScreen();
