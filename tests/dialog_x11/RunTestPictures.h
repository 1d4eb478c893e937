#pragma once

#include "pxengine/Image.h"
#include "tests/dialog_x11/TargetProgram.h"
#include "tests/pxengine/TestImages.h"

namespace dialogx11 {

// Task one's first picture, as the runs look for it: larger than the 25x25
// box a hit is clicked in, so every click of a hit lands on it.
inline pxengine::Image FirstPicture() {
    return pxtest::Noise(40, 30, 7);
}
// Where pixhound-target shows it.
inline constexpr ClientPoint kFirstPicturePlace{150, 100};
// The box a hit is clicked in.
inline constexpr int kHitBoxPx = 25;

inline bool InHitBox(ClientPoint click) {
    return click.x >= kFirstPicturePlace.x && click.x < kFirstPicturePlace.x + kHitBoxPx &&
           click.y >= kFirstPicturePlace.y && click.y < kFirstPicturePlace.y + kHitBoxPx;
}

}  // namespace dialogx11
