/*
 * Cuts the test pictures out of two seeded synthetic screens on first use and hands out references
 * into that one shared scene, along with the names of its cases.
 */
#include "bench/BenchScene.h"

#include "bench/SyntheticScreen.h"

namespace pxbench {

const pxengine::Image& BenchScene::Picture(int sizePx, bool isPresent) const {
    // at() throws for a size outside kPictureSizesPx, the maps' only keys.
    return isPresent ? present.at(sizePx) : absent.at(sizePx);
}

const BenchScene& TheBenchScene() {
    // Initialised once, so pointers into the scene stay valid while benchmarks run.
    static const BenchScene scene = [] {
        BenchScene made;
        made.screen = MakeSyntheticScreen(1);
        const pxengine::Image other = MakeSyntheticScreen(2);
        for (int size : kPictureSizesPx) {
            made.present[size] = CropImage(made.screen, kPictureX, kPictureY, size, size);
            made.absent[size] = CropImage(other, kPictureX, kPictureY, size, size);
        }
        made.button = CropImage(made.screen, kButtonX, kButtonY, kButtonWidthPx, kButtonHeightPx);
        return made;
    }();
    return scene;
}

std::string CaseLabel(int sizePx, bool isPresent) {
    return std::to_string(sizePx) + (isPresent ? "/present" : "/absent");
}

std::string PictureFileName(int sizePx, bool isPresent) {
    return (isPresent ? "present-" : "absent-") + std::to_string(sizePx) + ".bmp";
}

}  // namespace pxbench
