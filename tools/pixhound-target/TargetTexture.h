#pragma once

#include "pxengine/Image.h"

// The target's background: a quiet, fixed texture, the same on every run
// and on every system, and unlike any picture a test would show, so that a
// search can only find the pictures.
pxengine::Image TargetTexture(int widthPx, int heightPx);
