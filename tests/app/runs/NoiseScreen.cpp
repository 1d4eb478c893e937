/*
 * Makes the small noise picture once and hands out that same object, while each call builds a
 * fresh screen holding a copy of it.
 */
#include "tests/app/runs/NoiseScreen.h"

#include "tests/pxengine/TestImages.h"

const pxengine::Image& NoisePicture() {
    static const pxengine::Image picture = pxtest::Noise(12, 9, 12);
    return picture;
}

pxengine::Image NoiseScreen() {
    pxengine::Image screen = pxtest::Noise(200, 150, 11);
    pxtest::Paste(screen, NoisePicture(), 70, 55);
    return screen;
}
