/*
 * Builds a bind's expected messages in order; left and top are fixed at 0, so right and bottom are
 * also the area's width and height.
 */
#include "tests/fakes/LogLines.h"

#include "support/LogTexts.h"

std::vector<std::string> BindDebugLines(std::int64_t engineWindow, std::int64_t measuredWindow,
                                        int right, int bottom) {
    using namespace logtext;
    return {kBindDone,
            kWindowHandle + std::to_string(engineWindow),
            kWindowHandle + std::to_string(measuredWindow),
            kClientLeft + std::string("0"),
            kClientTop + std::string("0"),
            kClientRight + std::to_string(right),
            kClientBottom + std::to_string(bottom)};
}
