// Runs the built pixhound-find on small files and checks what it prints and
// the exit status it ends with.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "pxengine/PictureNote.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/CaseName.h"
#include "tests/pxengine/PngWriter.h"
#include "tests/pxengine/TestImages.h"

namespace {

struct RunResult {
    // Run leaves -1 here when the command did not exit normally, which no expected status equals.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture files: a 60 x 40 noise screen with a 7 x 5 picture at (31, 12),
// a copy of it with 4 of its 35 pixels spoiled at (45, 30) and a 10 x 10
// plain white patch at (2, 25), in BMP and PNG; the picture also with notes.
class PixhoundFind : public testing::Test {
protected:
    // Runs once per test suite, not per test, and PixhoundFindCases is a suite of its own, so the
    // folder is built once for each of the two. The tests in a suite share these files and must
    // leave them as they are.
    static void SetUpTestSuite() {
        s_folder = std::make_unique<pxtest::TempFolder>();
        pxengine::Image screen = pxtest::Noise(60, 40, 21);
        const pxengine::Image picture = pxtest::Noise(7, 5, 22);
        pxtest::Paste(screen, picture, 31, 12);
        pxtest::Paste(screen, picture, 45, 30);
        // Has to come after the copy it spoils: it blackens the first four pixels of the copy's
        // top row. The remaining 31 of 35 pixels give 0.8857, which the tool prints as 0.88, cut
        // and not rounded. That lies between the 0.7 used without a note and the 0.9 that some
        // cases ask for.
        pxtest::Paste(screen, pxtest::Filled(4, 1, 0xFF000000), 45, 30);
        pxtest::Paste(screen, pxtest::Filled(10, 10, 0xFFFFFFFF), 2, 25);
        pxengine::Image plain = pxtest::Filled(6, 6, 0xFFFFFFFF);
        // One black pixel in 36 leaves 35 white, or 97%, the share named in the warning. The
        // picture scores the same 35 of 36 wherever it lies inside the 10 x 10 white patch, at 5 x
        // 5 = 25 corners, yet --all must print only the first, 2 25.
        plain.pixels[0] = 0xFF000000;
        s_folder->Write("screen.bmp", pxtest::WriteBmp(screen, {}));
        s_folder->Write("screen.png", pxtest::WritePng(screen, false));
        s_folder->Write("pic.bmp", pxtest::WriteBmp(picture, {}));
        s_folder->Write("absent.bmp", pxtest::WriteBmp(pxtest::Noise(7, 5, 23), {}));
        s_folder->Write("plain.bmp", pxtest::WriteBmp(plain, {}));
        // Has the first two bytes of a BMP but ends after four, inside the header.
        s_folder->Write("broken.bmp", {'B', 'M', 0, 0});
        // Its open once waited for a writer for ever.
        ASSERT_EQ(::mkfifo((s_folder->Path() / "fifo.bmp").c_str(), 0600), 0);
        std::filesystem::create_directory(s_folder->Path() / "folder.bmp");
        // The picture again, with a note asking 0.9, and with the note of
        // another picture.
        s_folder->Write("noted.bmp", pxtest::WriteBmp(picture, {}));
        s_folder->Write("stale.bmp", pxtest::WriteBmp(picture, {}));
        const auto note = [](const pxengine::Image& of) {
            const std::string text = pxengine::PictureNoteText(pxengine::NoteFor(of, 0.9), {});
            return std::vector<std::uint8_t>(text.begin(), text.end());
        };
        s_folder->Write("noted.bmp.txt", note(picture));
        // The note of the picture in absent.bmp. It has the same 7 x 5 size as stale.bmp, so only
        // the checksum shows that the note belongs elsewhere.
        s_folder->Write("stale.bmp.txt", note(pxtest::Noise(7, 5, 23)));
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    // Runs the tool in the fixture folder with `args` (no shell quoting needed).
    static RunResult Run(const std::string& args) {
        const std::filesystem::path& folder = s_folder->Path();
        // The cd lets the arguments name the files without a path and puts out.txt and err.txt
        // beside them. The folder and the tool's path are quoted; args is not, so the shell splits
        // it into words. PIXHOUND_FIND_PATH must be a string literal, as it is joined to its
        // neighbours at compile time.
        const std::string command = "cd '" + folder.string() + "' && '" PIXHOUND_FIND_PATH "' " +
                                    args + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        RunResult result;
        // std::system returns a wait status, not the exit code itself. A tool killed by a signal
        // shows up as -1 or as the shell's 128 plus the signal number, so a crash is never taken
        // for 0, 1 or 2.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = Slurp(folder / "out.txt");
        result.err = Slurp(folder / "err.txt");
        return result;
    }

    static std::unique_ptr<pxtest::TempFolder> s_folder;
};

std::unique_ptr<pxtest::TempFolder> PixhoundFind::s_folder;

struct CliCase {
    std::string name;
    std::string args;
    int exitCode;
    std::string out;
    // A piece of the error text, or empty when stderr must stay empty.
    std::string errMentions;
};

// Test names and failures show the command line.
void PrintTo(const CliCase& c, std::ostream* out) {
    *out << "pixhound-find " << c.args;
}

// Value-parameterised tests need a fixture with WithParamInterface, so they get this class, while
// the TEST_F tests stay on PixhoundFind.
class PixhoundFindCases : public PixhoundFind, public testing::WithParamInterface<CliCase> {};

TEST_P(PixhoundFindCases, PrintsAndExitsAsDocumented) {
    const CliCase& c = GetParam();
    const RunResult result = Run(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.out, c.out);
    if (c.errMentions.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_NE(result.err.find(c.errMentions), std::string::npos) << result.err;
        // Bad input must give exactly one line: the first newline is also the last character.
        // Warnings that come with exit status 0 are not held to this.
        if (c.exitCode == 2) {
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
        }
    }
}

// Right and bottom edges are exclusive: 31,12,38,17 just holds the 7 x 5 picture at (31, 12), and
// a right edge of 37 is one column short. In 32-bit arithmetic the width -2147483601 - 2147483647
// would wrap to 48, and -2147483000 - 1000 to 2147483296. RectAsWideAsCanBe is 1073741823 +
// 1073741824 = 2147483647 wide, the largest int, and is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, PixhoundFindCases,
    testing::Values(
        CliCase{"FoundInBmp", "--screen screen.bmp pic.bmp", 0, "31 12\n", ""},
        CliCase{"FoundInPng", "--screen screen.png pic.bmp", 0, "31 12\n", ""},
        CliCase{"NotFound", "--screen screen.bmp absent.bmp", 1, "", ""},
        CliCase{"RectHoldsIt", "--screen screen.bmp --rect 31,12,38,17 pic.bmp", 0, "31 12\n", ""},
        CliCase{"RectMissesIt", "--screen screen.bmp --rect 0,0,37,40 pic.bmp", 1, "", ""},
        CliCase{"SimAndDelta", "--screen screen.bmp --sim 1 --delta 000000 pic.bmp", 0, "31 12\n",
                ""},
        CliCase{"PlainPictureWarns", "--screen screen.bmp plain.bmp", 0, "2 25\n",
                "97% one colour"},
        CliCase{"AllPlacesBestFirst", "--all --screen screen.bmp pic.bmp", 0,
                "31 12 1.00\n45 30 0.88\n", ""},
        CliCase{"AllPlacesReachingSim", "--screen screen.bmp --sim 0.9 pic.bmp --all", 0,
                "31 12 1.00\n", ""},
        CliCase{"AllPlacesInRect", "--all --screen screen.png --rect 40,20,60,40 pic.bmp", 0,
                "45 30 0.88\n", ""},
        CliCase{"AllPlacesNone", "--all --screen screen.bmp absent.bmp", 1, "", ""},
        CliCase{"AllPlainPictureOncePerPatch", "--all --screen screen.bmp plain.bmp", 0,
                "2 25 0.97\n", "97% one colour"},
        CliCase{"NoteSetsTheSimilarity", "--all --screen screen.bmp noted.bmp", 0, "31 12 1.00\n",
                ""},
        CliCase{"SimOverridesTheNote", "--all --screen screen.bmp --sim 0.7 noted.bmp", 0,
                "31 12 1.00\n45 30 0.88\n", ""},
        CliCase{"StaleNoteIsToldAndNotUsed", "--all --screen screen.bmp stale.bmp", 0,
                "31 12 1.00\n45 30 0.88\n",
                "warning: the note stale.bmp.txt is not used (written for another picture"},
        CliCase{"AllWithBadSim", "--all --screen screen.bmp --sim 2 pic.bmp", 2, "", "--sim"},
        CliCase{"SimZero", "--screen screen.bmp --sim 0 pic.bmp", 2, "", "--sim"},
        CliCase{"SimAboveOne", "--screen screen.bmp --sim 1.2 pic.bmp", 2, "", "--sim"},
        CliCase{"SimNotANumber", "--screen screen.bmp --sim 0.7x pic.bmp", 2, "", "--sim"},
        CliCase{"BadDelta", "--screen screen.bmp --delta 12345 pic.bmp", 2, "", "--delta"},
        CliCase{"BadRect", "--screen screen.bmp --rect 1,2,3 pic.bmp", 2, "", "--rect"},
        // Corners that once wrapped around into a small area (a crash) or a
        // huge one (gigabytes).
        CliCase{"RectWrappingToSmall",
                "--screen screen.bmp --rect 2147483647,0,-2147483601,480 pic.bmp", 2, "",
                "--rect wants X1 < X2"},
        CliCase{"RectWrappingToHuge", "--screen screen.bmp --rect 1000,0,-2147483000,480 pic.bmp",
                2, "", "--rect wants X1 < X2"},
        CliCase{"RectEmpty", "--screen screen.bmp --rect 10,10,10,20 pic.bmp", 2, "", "--rect"},
        CliCase{"RectWiderThanAnyScreen",
                "--screen screen.bmp --rect -2147483648,0,2147483647,40 pic.bmp", 2, "",
                "wider or taller than any screen"},
        CliCase{"RectAsWideAsCanBe",
                "--screen screen.bmp --rect -1073741824,-1073741824,1073741823,1073741823 pic.bmp",
                0, "31 12\n", ""},
        CliCase{"MissingValue", "--screen screen.bmp pic.bmp --sim", 2, "", "--sim needs a value"},
        CliCase{"UnknownOption", "--screen screen.bmp --fast pic.bmp", 2, "", "unknown option"},
        CliCase{"NoPicture", "--screen screen.bmp", 2, "", "no PICTURE"},
        CliCase{"TwoPictures", "--screen screen.bmp pic.bmp pic.bmp", 2, "", "more than one"},
        CliCase{"MissingPicture", "--screen screen.bmp nothere.bmp", 2, "", "nothere.bmp"},
        CliCase{"BrokenPicture", "--screen screen.bmp broken.bmp", 2, "", "broken.bmp"},
        CliCase{"MissingScreen", "--screen nothere.bmp pic.bmp", 2, "", "nothere.bmp"},
        CliCase{"FifoPicture", "--screen screen.bmp fifo.bmp", 2, "",
                "fifo.bmp: not a regular file"},
        CliCase{"FolderPicture", "--screen screen.bmp folder.bmp", 2, "",
                "folder.bmp: not a regular file"},
        CliCase{"FifoScreen", "--screen fifo.bmp pic.bmp", 2, "", "fifo.bmp: not a regular file"},
        CliCase{"WindowWithScreen", "--screen screen.bmp --window 0x2a pic.bmp", 2, "", "--window"},
        CliCase{"BadWindow", "--window 0xZZ pic.bmp", 2, "", "--window"}),
    pxtest::CaseName());

// Every rectangle with corners at the ends of int and next to them: a
// rectangle that cannot be one is bad input (2), any other is searched
// where it meets the screen, never crashing or running away.
TEST_F(PixhoundFind, ExtremeRectanglesEndAsStated) {
    // Kept in long long so that the test's own sums cannot overflow: INT_MAX - INT_MIN is
    // 4294967295. Five values for four corners make 625 runs of the tool.
    const long long corners[] = {INT_MIN, INT_MIN + 1LL, 0, INT_MAX - 1LL, INT_MAX};
    for (long long left : corners) {
        for (long long top : corners) {
            for (long long right : corners) {
                for (long long bottom : corners) {
                    const std::string rect = std::to_string(left) + "," + std::to_string(top) +
                                             "," + std::to_string(right) + "," +
                                             std::to_string(bottom);
                    // A side may be at most INT_MAX long: INT_MIN to 0 is 2147483648 and too long,
                    // INT_MIN + 1 to 0 just fits. Five of the 25 pairs on each axis pass, so 25 of
                    // the 625 rectangles are valid. Four of those hold the picture, the ones with
                    // left and top at 0 and right and bottom at INT_MAX - 1 or INT_MAX.
                    const bool isRect = left < right && top < bottom && right - left <= INT_MAX &&
                                        bottom - top <= INT_MAX;
                    // The picture lies at (31, 12), 7 x 5.
                    const bool holdsIt = left <= 31 && top <= 12 && right >= 38 && bottom >= 17;
                    const RunResult result = Run("--screen screen.bmp --rect " + rect + " pic.bmp");
                    // isRect is asked first, because a rectangle that is too wide, such as INT_MIN
                    // to INT_MAX, can also span the picture and must still end with 2.
                    EXPECT_EQ(result.exitCode, !isRect ? 2 : holdsIt ? 0 : 1) << rect;
                    EXPECT_EQ(result.out, isRect && holdsIt ? "31 12\n" : "") << rect;
                }
            }
        }
    }
}

TEST_F(PixhoundFind, HelpPrintsUsage) {
    // Needs neither a screen nor a picture, while other calls without a PICTURE end with 2. The
    // usage goes to standard output, not to the error text.
    const RunResult result = Run("--help");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("Usage: pixhound-find", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("--all"), std::string::npos) << result.out;
}

}  // namespace
