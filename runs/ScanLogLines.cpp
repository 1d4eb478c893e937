#include "runs/ScanLogLines.h"

namespace {

std::string ProblemLine(std::string_view pictureFile, std::string_view problem) {
    std::string line(pictureFile);
    line += logtext::kProblemSeparator;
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
                return ProblemLine(pictureFile, logtext::kPictureMissing);
            case pxengine::EngineFailure::PictureUnreadable:
                return ProblemLine(pictureFile, logtext::kPictureUnreadable);
            case pxengine::EngineFailure::PictureNotAFile:
                return ProblemLine(pictureFile, logtext::kPictureNotAFile);
            case pxengine::EngineFailure::PictureTooLarge:
                return ProblemLine(pictureFile, logtext::kPictureTooLarge);
            case pxengine::EngineFailure::PictureLargerThanArea:
                return ProblemLine(pictureFile, logtext::kPictureLargerThanArea);
            default:
                return std::nullopt;
        }
    }
    if (inspection->share < pxengine::kPlainShare) return std::nullopt;
    return ProblemLine(pictureFile, std::string(logtext::kPlainPictureBefore) +
                                        std::to_string(pxengine::ShareInHundredths(
                                            inspection->colourPx, inspection->comparedPx)) +
                                        std::string(logtext::kPlainPictureAfter));
}

std::string HitLine(std::string_view pictureFile, int x, int y) {
    return std::string(pictureFile) + logtext::kHitAt + std::to_string(x) + logtext::kHitComma +
           std::to_string(y);
}

std::string ScoreLine(const pxengine::HitScore& score) {
    return std::string(logtext::kScoreLabel) + score.Text();
}
