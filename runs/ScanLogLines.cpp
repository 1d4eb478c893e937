#include "runs/ScanLogLines.h"

namespace {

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
                                        std::to_string(pxengine::ShareInHundredths(
                                            inspection->colourPx, inspection->comparedPx)) +
                                        std::string(kPlainPictureAfter));
}

std::string ScoreLine(const pxengine::HitScore& score) {
    return std::string(kScoreLabel) + score.Text();
}
