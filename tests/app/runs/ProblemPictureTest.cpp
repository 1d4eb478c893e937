// The picture problems beyond a missing or undecodable file: their lines,
// and a scan that goes on beside a folder that bears a picture's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "runs/ScanLogLines.h"
#include "tests/app/runs/ProblemPictureScan.h"
#include "tests/pxengine/CaseName.h"

namespace {

using pxengine::EngineFailure;

// `line` is spelled out in full instead of being built from the log texts, so a changed wording
// fails the test.
struct ProblemCase {
    std::string name;
    EngineFailure failure;
    std::string line;
};

// gtest finds this through the argument's namespace and prints the case's name in a failure, not
// the bytes of the struct.
void PrintTo(const ProblemCase& c, std::ostream* out) {
    *out << c.name;
}

class ProblemLines : public testing::TestWithParam<ProblemCase> {};

TEST_P(ProblemLines, NameTheFileAndTheProblem) {
    // The file name is only text here: no picture is made or opened.
    EXPECT_EQ(PictureProblemLine("图3.bmp", GetParam().failure), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProblemLines,
    testing::Values(ProblemCase{"NotAFile", EngineFailure::PictureNotAFile,
                                "图3.bmp：无法读取图片（不是普通文件）"},
                    ProblemCase{"TooLarge", EngineFailure::PictureTooLarge, "图3.bmp：图片太大"},
                    ProblemCase{"LargerThanTheArea", EngineFailure::PictureLargerThanArea,
                                "图3.bmp：图片比识图区域大"}),
    pxtest::CaseName());

TEST(ProblemPictureScan, AFolderNamedLikeAPictureIsToldOnceAndTheScanGoesOn) {
    // The path ends in 图2.bmp and its parent folder exists by then, so a single create_directory
    // is enough.
    ExpectScanGoesOnBesideAProblemPicture(
        [](const std::filesystem::path& path) { std::filesystem::create_directory(path); },
        logtext::kPictureNotAFile);
}

}  // namespace
