#include "runs/ScanLogLines.h"

#include <cstdint>

namespace {

// A share as a whole percentage, rounded down; in integers, so that no
// rounding of a double can lift it to the next one.
int WholePercent(int partPx, int wholePx) {
    return static_cast<int>(std::int64_t{partPx} * 100 / wholePx);
}

std::string ProblemLine(std::string_view pictureFile, std::string_view problem) {
    std::string line(pictureFile);
    line += kProblemSeparator;
    line += problem;
    return line;
}

}  // namespace

std::optional<std::string> PictureProblemLine(
    std::string_view pictureFile,
    const pxengine::EngineResult<pxengine::DominantColour>& inspection) {
    if (!inspection) {
        switch (*inspection.Failure()) {
            case pxengine::EngineFailure::PictureMissing:
                return ProblemLine(pictureFile, kPictureMissingText);
            case pxengine::EngineFailure::PictureUnreadable:
                return ProblemLine(pictureFile, kPictureUnreadableText);
            default:
                return std::nullopt;
        }
    }
    if (inspection->share < pxengine::kPlainShare) return std::nullopt;
    return ProblemLine(pictureFile, std::string(kPlainPictureBefore) +
                                        std::to_string(WholePercent(inspection->colourPx,
                                                                    inspection->comparedPx)) +
                                        std::string(kPlainPictureAfter));
}
