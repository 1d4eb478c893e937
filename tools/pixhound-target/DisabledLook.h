#pragma once

#include "pxengine/Image.h"

// `picture` as a toolkit shows a control that is disabled (greyed out):
// every colour halfway to a mid grey, alpha kept, so that a picture cut from
// the enabled look no longer matches it while its look-alikes still do.
pxengine::Image DisabledLook(const pxengine::Image& picture);
