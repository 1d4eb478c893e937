#pragma once

#include <map>
#include <string>

#include "pxengine/Image.h"

namespace pxbench {

inline constexpr int kPictureSizesPx[] = {24, 48, 96};

// What every picture-search benchmark searches: the synthetic screen of seed
// 1 and, by size, a picture cut from it (present) and one cut from the same
// place on the screen of seed 2, which has the same layout and colours but
// other text and grain (absent); and the first button of the screen's
// message box, a plain picture that the box's white body matches at 70 %
// before the search reaches the button.
struct BenchScene {
    pxengine::Image screen;
    std::map<int, pxengine::Image> present;
    std::map<int, pxengine::Image> absent;
    pxengine::Image button;

    const pxengine::Image& Picture(int sizePx, bool isPresent) const;
};

// Made on first use, then shared.
const BenchScene& TheBenchScene();

// "48/present", "24/absent", ...: the case's name in benchmark names.
std::string CaseLabel(int sizePx, bool isPresent);
// "present-48.bmp", "absent-24.bmp", ...: the picture's file name.
std::string PictureFileName(int sizePx, bool isPresent);

}  // namespace pxbench
