#include "runs/ScanLogLines.h"

#include <cstdint>

namespace {

// A share in hundredths, rounded down; in integers, so that 29 of 100 reads
// 29 and not the 28 that 0.29 * 100 gives in doubles.
int Hundredths(int partPx, int wholePx) {
    return wholePx == 0 ? 0 : static_cast<int>(std::int64_t{partPx} * 100 / wholePx);
}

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
            default:
                return std::nullopt;
        }
    }
    if (inspection->share < pxengine::kPlainShare) return std::nullopt;
    return ProblemLine(
        pictureFile, std::string(logtext::kPlainPictureBefore) +
                         std::to_string(Hundredths(inspection->colourPx, inspection->comparedPx)) +
                         logtext::kPlainPictureAfter);
}

std::string HitLine(std::string_view pictureFile, int x, int y) {
    return std::string(pictureFile) + logtext::kHitAt + std::to_string(x) + logtext::kHitComma +
           std::to_string(y);
}

// Deliberate: the score is rounded down, not to the nearest: 1.00 then means
// that every compared pixel matched, and a score shown is never more than
// the share the search measured.
std::string ScoreLine(const pxengine::HitScore& score) {
    const int hundredths = Hundredths(score.matchedPx, score.comparedPx);
    const int fraction = hundredths % 100;
    return std::string(logtext::kScoreLabel) + std::to_string(hundredths / 100) + "." +
           (fraction < 10 ? "0" : "") + std::to_string(fraction);
}
