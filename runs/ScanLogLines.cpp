/*
 * Puts together the scan's log lines from the fixed texts and the engine's results. The functions
 * that report a problem return nothing when there is none to tell, and they share ProblemLine,
 * which sets the file name before the problem. SimilarityText writes the similarities for both the
 * note and the score lines, so the two show a value alike.
 */
#include "runs/ScanLogLines.h"

#include <array>
#include <charconv>

#include "pxengine/ScanRule.h"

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
            // A failure that is not about the picture itself gives no line.
            default:
                return std::nullopt;
        }
    }
    // The share is read only past the failure branch, where the result holds a value. A picture
    // exactly at kPlainShare is already reported as plain.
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

// Only an unreadable or stale note gives a line. It names the note's own path, not the picture's,
// then gives the similarity held in `note` and ends with the note's problem text.
std::optional<std::string> NoteProblemLine(std::string_view pictureFile,
                                           const pxengine::NoteReading& note) {
    if (note.status != pxengine::NoteStatus::Unreadable &&
        note.status != pxengine::NoteStatus::Stale) {
        return std::nullopt;
    }
    return ProblemLine(
        pxengine::PictureNotePath(pictureFile),
        std::string(note.status == pxengine::NoteStatus::Stale ? logtext::kNoteStale
                                                               : logtext::kNoteUnreadable) +
            logtext::kNoteFallbackBefore + SimilarityText(note.similarity) +
            logtext::kNoteFallbackAfter + note.problem);
}

std::optional<std::string> LookAlikesLine(std::string_view pictureFile,
                                          const std::optional<pxengine::PlaceCount>& places) {
    // No count, a count of 0 and a count of 1 all end here, so the line is written from 2 places
    // up.
    if (!places || places->places <= 1) return std::nullopt;
    return ProblemLine(pictureFile, logtext::kLookAlikesBefore + std::to_string(places->places) +
                                        logtext::kLookAlikesUnit +
                                        (places->orMore ? logtext::kLookAlikesOrMore : "") +
                                        logtext::kLookAlikesAfter);
}

std::string SimilarityText(double similarity) {
    std::array<char, 32> text{};
    // Without a precision, to_chars writes the fewest digits that read back as the same double, so
    // 0.955 keeps its three decimals and is not rounded to two.
    char* const end =
        std::to_chars(text.data(), text.data() + text.size(), similarity, std::chars_format::fixed)
            .ptr;
    std::string shortest(text.data(), end);
    // A whole number comes without a point: 1.0 is written "1", becomes "1." here and "1.00"
    // below.
    if (shortest.find('.') == std::string::npos) shortest += '.';
    const std::size_t decimals = shortest.size() - shortest.find('.') - 1;
    // 0.7 has one decimal and gets one zero, "0.70"; with two or more, 2 - decimals would not be
    // positive, so nothing is appended.
    if (decimals < 2) shortest.append(2 - decimals, '0');
    return shortest;
}

// Deliberate: the similarity is shown only when a note set another one than
// the scan's rule: without a note the line stays as it always was, for the
// readers of the debug log that know it so.
std::string ScoreLine(const pxengine::HitScore& score, double similarity) {
    std::string line = std::string(logtext::kScoreLabel) + score.Text();
    // An exact comparison of doubles: the smallest difference from the rule adds the suffix.
    if (similarity != pxengine::kScanSimilarity) {
        line += logtext::kScoreSimilarityBefore + SimilarityText(similarity) +
                logtext::kScoreSimilarityAfter;
    }
    return line;
}
