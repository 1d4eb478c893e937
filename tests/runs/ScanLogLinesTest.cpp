/*
 * Checks, as whole strings, the log lines built for a picture's problems, hits, scores and start
 * checks. The problem, hit and score tests put their expected text together from the logtext
 * constants, so they pin the order of the parts and the numbers but follow a change of wording.
 * The start check tests spell their Chinese lines out, so a change of wording there fails. The
 * value-driven tests each pair a struct of input and expected text with a table of cases.
 */
#include "runs/ScanLogLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/pxengine/CaseName.h"

namespace {

using pxengine::DominantColour;
using pxengine::EngineFailure;
using pxengine::EngineResult;

std::string Line(const std::string& file, std::string_view problem) {
    return file + std::string(logtext::kProblemSeparator) + std::string(problem);
}

// The percentage comes in as text, so each case states the rounded number itself instead of
// repeating the arithmetic under test.
std::string PlainLine(const std::string& file, const std::string& percent) {
    return Line(file, std::string(logtext::kPlainPictureBefore) + percent +
                          std::string(logtext::kPlainPictureAfter));
}

// The cast comes before the division: as ints, 83 / 100 would be 0 instead of 0.83. `comparedPx`
// must not be 0, so the case with nothing compared uses an empty DominantColour instead.
DominantColour Share(int colourPx, int comparedPx) {
    return DominantColour{0xFFFFFF, colourPx, comparedPx,
                          static_cast<double>(colourPx) / comparedPx};
}

// `inspection` holds either a failure or a colour share, and an empty `line` means that nothing is
// to be logged. In the HugePicture case, 268'000'000 times 100 does not fit a 32-bit int; the true
// share, 99.84 %, has to read 99.
struct ProblemCase {
    std::string name;
    EngineResult<DominantColour> inspection;
    std::optional<std::string> line;
};

// GoogleTest finds this by the type's namespace, so it has to stay beside the struct.
void PrintTo(const ProblemCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureProblems : public testing::TestWithParam<ProblemCase> {};

TEST_P(PictureProblems, NameTheFileAndTheProblem) {
    // Two empty optionals compare equal, so a case without a line fails as soon as one is
    // produced.
    EXPECT_EQ(PictureProblemLine("图3.bmp", GetParam().inspection), GetParam().line);
}

// The percentage is a whole number rounded down, so 1749 of 1750 pixels
// (99.94 %) reads 99 and only a picture of one colour reads 100; a picture
// is named from 70 % on.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureProblems,
    testing::Values(ProblemCase{"Missing", EngineFailure::PictureMissing,
                                Line("图3.bmp", logtext::kPictureMissing)},
                    ProblemCase{"Unreadable", EngineFailure::PictureUnreadable,
                                Line("图3.bmp", logtext::kPictureUnreadable)},
                    ProblemCase{"EngineFailed", EngineFailure::BackendFailed, std::nullopt},
                    ProblemCase{"EightyThree", Share(83, 100), PlainLine("图3.bmp", "83")},
                    ProblemCase{"ExactlyTheLimit", Share(1225, 1750), PlainLine("图3.bmp", "70")},
                    ProblemCase{"JustBelowTheLimit", Share(1224, 1750), std::nullopt},
                    ProblemCase{"AlmostAll", Share(1749, 1750), PlainLine("图3.bmp", "99")},
                    ProblemCase{"OneColour", Share(1750, 1750), PlainLine("图3.bmp", "100")},
                    ProblemCase{"HugePicture", Share(268'000'000, 268'435'456),
                                PlainLine("图3.bmp", "99")},
                    ProblemCase{"NothingCompared", DominantColour{}, std::nullopt}),
    pxtest::CaseName());

// The tests of the scan and the tools that read the logs build hit lines
// with HitLine; this pins its form. Hits left of or above the screen's
// origin keep their sign.
TEST(HitLines, NameThePictureThenXAndY) {
    // The two coordinates differ, so swapping x and y would show.
    EXPECT_EQ(HitLine("图3.bmp", 120, 45),
              std::string("图3.bmp") + logtext::kHitAt + "120" + logtext::kHitComma + "45");
    EXPECT_EQ(HitLine("图10.bmp", -3, 0),
              std::string("图10.bmp") + logtext::kHitAt + "-3" + logtext::kHitComma + "0");
}

struct ScoreCase {
    std::string name;
    pxengine::HitScore score;
    std::string share;
};

// Shows the counts, such as "1749 of 1750", as the score a failure is about.
void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.score.matchedPx << " of " << c.score.comparedPx;
}

class Scores : public testing::TestWithParam<ScoreCase> {};

TEST_P(Scores, ShowTheMatchedShareWithTwoDecimalsRoundedDown) {
    // With the scan's own similarity the line ends after the share; anything added would break the
    // equality.
    EXPECT_EQ(ScoreLine(GetParam().score, pxengine::kScanSimilarity),
              std::string(logtext::kScoreLabel) + GetParam().share);
}

// 0.29 times 100 is slightly below 29 as a double, so cutting it off would give 0.28. The huge
// picture's count times 100 overflows a 32-bit int. One in 20 needs its inner zero: 0.05, not 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, Scores,
                         testing::Values(ScoreCase{"NinetyThree", {93, 100}, "0.93"},
                                         ScoreCase{"TheLowestHit", {7, 10}, "0.70"},
                                         ScoreCase{"NotLiftedByADouble", {29, 100}, "0.29"},
                                         ScoreCase{"NotRoundedUpToExact", {1749, 1750}, "0.99"},
                                         ScoreCase{"Exact", {1750, 1750}, "1.00"},
                                         ScoreCase{
                                             "HugePicture", {268'435'455, 268'435'456}, "0.99"},
                                         ScoreCase{"TenthsOnly", {1, 2}, "0.50"},
                                         ScoreCase{"UnderATenth", {1, 20}, "0.05"}),
                         pxtest::CaseName());

struct SimilarityCase {
    std::string name;
    double similarity;
    // What the score line adds after the score; nothing for the scan's rule.
    std::string shown;
};

void PrintTo(const SimilarityCase& c, std::ostream* out) {
    *out << c.name;
}

class ScoreSimilarities : public testing::TestWithParam<SimilarityCase> {};

TEST_P(ScoreSimilarities, ShowTheSimilarityANoteSetAndNothingForTheRule) {
    const std::string added =
        GetParam().shown.empty()
            ? ""
            : logtext::kScoreSimilarityBefore + GetParam().shown + logtext::kScoreSimilarityAfter;
    // The score stays at 0.97, which no case uses as its similarity, so the two numbers can't be
    // mistaken for each other.
    EXPECT_EQ(ScoreLine({97, 100}, GetParam().similarity),
              std::string(logtext::kScoreLabel) + "0.97" + added);
}

// At least two decimals are shown and further ones kept: 0.9 reads 0.90, 0.955 stays. A similarity
// below the rule is shown too, so what counts is differing from it, not exceeding it.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreSimilarities,
                         testing::Values(SimilarityCase{"TheRule", 0.7, ""},
                                         SimilarityCase{"TwoDecimals", 0.94, "0.94"},
                                         SimilarityCase{"OneDecimal", 0.9, "0.90"},
                                         SimilarityCase{"MoreDecimals", 0.955, "0.955"},
                                         SimilarityCase{"Exact", 1.0, "1.00"},
                                         SimilarityCase{"BelowTheRule", 0.5, "0.50"}),
                         pxtest::CaseName());

TEST(StartCheckLines, LookAlikesOnlyForMoreThanOnePlace) {
    using pxengine::PlaceCount;
    // No count at all, no place and a single place all stay silent.
    for (const std::optional<PlaceCount> places :
         {std::optional<PlaceCount>(), std::optional(PlaceCount{0}),
          std::optional(PlaceCount{1})}) {
        EXPECT_EQ(LookAlikesLine("图1.bmp", places), std::nullopt);
    }
    EXPECT_EQ(
        LookAlikesLine("图1.bmp", PlaceCount{5}),
        "图1.bmp：窗口中有 5 处相似位置，可能点错；请用 pixhound-grab 重新截图或设置坐标开关");
    // The flag set beside the count changes the text from "10 places" to "10 or more".
    EXPECT_EQ(LookAlikesLine("图1.bmp", PlaceCount{10, true}),
              "图1.bmp：窗口中有 10 处以上相似位置，可能点错；请用 pixhound-grab "
              "重新截图或设置坐标开关");
}

TEST(StartCheckLines, ANoteThatCannotBeUsedNamesItsFileAndWhy) {
    using pxengine::NoteReading;
    using pxengine::NoteStatus;
    EXPECT_EQ(NoteProblemLine("图2.bmp", NoteReading{}), std::nullopt);
    // A usable note gives no line even when it sets a similarity of its own.
    EXPECT_EQ(NoteProblemLine("图2.bmp", NoteReading{NoteStatus::Usable, 0.96, ""}), std::nullopt);
    // The line names the note, which is the picture's name with .txt added, then the similarity
    // used with two decimals, and ends with the reading's own reason.
    EXPECT_EQ(NoteProblemLine("图2.bmp", NoteReading{NoteStatus::Unreadable, 0.7, "no size line"}),
              "图2.bmp.txt：图片说明无法读取，本次按相似度 0.70 识图：no size line");
    EXPECT_EQ(NoteProblemLine("图2.bmp", NoteReading{NoteStatus::Stale, 0.7, "of another"}),
              "图2.bmp.txt：图片说明属于另一张图片，本次按相似度 0.70 识图：of another");
}

}  // namespace
