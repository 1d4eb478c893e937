// What Start says of each ticked picture where its slot searches it, and the
// similarity the scan then searches with, over the real engine: picture
// files and their notes in a task folder, a fake screen with a row of
// buttons that look alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "os/Utf8Path.h"
#include "pxengine/PictureNote.h"
#include "runs/ScanLogLines.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "tests/app/runs/NoiseScreen.h"
#include "tests/app/runs/RealEngineDialog.h"
#include "tests/app/runs/RunTestSupport.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/CaseName.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::Image;
using Strings = std::vector<std::string>;

constexpr int kScreenWidthPx = 260;
constexpr int kScreenHeightPx = 120;
// The buttons' left edges, all at y = 10; each is 40 x 16.
constexpr int kButtonX[] = {10, 60, 110};
constexpr int kButtonY = 10;
// Where 图3.bmp, a piece of noise found in every pass, lies.
constexpr int kMarkerX = 180;
constexpr int kMarkerY = 60;
// Halfway between the buttons' likeness (about 0.87) and 1.00, as
// pixhound-grab would choose it.
constexpr double kNoteSimilarity = 0.94;

// Noise with the marker and the buttons whose labels are given, left to
// right; a label of 0 leaves the place of that button empty.
Image ButtonScreen(const std::vector<std::uint32_t>& labels) {
    Image screen = pxtest::Noise(kScreenWidthPx, kScreenHeightPx, 31);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] != 0) pxtest::Paste(screen, pxtest::Button(labels[i]), kButtonX[i], kButtonY);
    }
    pxtest::Paste(screen, NoisePicture(), kMarkerX, kMarkerY);
    return screen;
}

// 83 of its 100 pixels green, a colour nowhere on the screen.
Image MostlyGreen() {
    Image picture = pxtest::Noise(10, 10, 5);
    std::fill(picture.pixels.begin(), picture.pixels.begin() + 83, 0xFF00FF00u);
    return picture;
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> NoteBytes(const Image& picture, double similarity) {
    return Bytes(pxengine::PictureNoteText(pxengine::NoteFor(picture, similarity), {}));
}

std::string Line(const std::string& file, const std::string& problem) {
    return file + logtext::kProblemSeparator + problem;
}

std::string LookAlikes(int places) {
    return *LookAlikesLine("图2.bmp", pxengine::PlaceCount{places});
}

// A button's white face is 70 % of it: the warning of a plain picture comes
// first, in its own words.
const std::string kPlainButton =
    Line("图2.bmp", std::string(logtext::kPlainPictureBefore) + "70" + logtext::kPlainPictureAfter);

const std::string kBadNote = "size = 40 x 16\nchecksum = 12345678\nsimilarity = 9\n";
const std::string kBadNoteLine =
    Line("图2.bmp.txt", std::string(logtext::kNoteUnreadable) + logtext::kNoteFallbackBefore +
                            "0.70" + logtext::kNoteFallbackAfter +
                            "line 3: similarity wants a number in (0, 1], not \"9\"");

// A task folder beside the executable, a dialog over the real engine on
// `screen`, and slots 1 to 4 ticked, each searching the whole screen:
// 图1.bmp is missing, 图2.bmp is the case's, 图3.bmp is the marker, 图4.bmp
// is mostly one colour.
class ButtonRowScan {
public:
    explicit ButtonRowScan(Image screen) : m_dialog(std::move(screen)) {
        std::filesystem::create_directory(m_root.Path() / "pictures2");
        m_root.Write("pictures2/图3.bmp", pxtest::WriteBmp(NoisePicture(), {}));
        m_root.Write("pictures2/图4.bmp", pxtest::WriteBmp(MostlyGreen(), {}));
        harness.desktop.SetExecutablePath((m_root.Path() / "pixhound").string());
        harness.Click(ids::kTask2Check);
        TickSlotsSearching(
            harness, 4,
            {"0", "0", std::to_string(kScreenWidthPx), std::to_string(kScreenHeightPx)});
        harness.window.SetCheck(ids::kDebugCheck, 1);
    }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        m_root.Write("pictures2/" + name, bytes);
    }

    // Starts a run, lets it find the marker in `passes` passes and stops it.
    void RunPasses(int passes) {
        const std::string marker = HitLine("图3.bmp", kMarkerX, kMarkerY);
        harness.Click(ids::kStartButton);
        ASSERT_TRUE(Eventually([&] {
            const Strings run = FileMessages(harness.RunLogFile());
            return std::count(run.begin(), run.end(), marker) >= passes;
        }));
        harness.Click(ids::kStopButton);
        ASSERT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    }

    // The messages of a log after its first line and before the first hit
    // (in the debug log, the line that names the picture found).
    static Strings StartLines(const Strings& log) {
        const auto firstHit = std::find_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find(logtext::kHitAt) != std::string::npos ||
                   line.starts_with(logtext::kPictureFound);
        });
        return log.empty() ? Strings{} : Strings(log.begin() + 1, firstHit);
    }

    // How many clicks landed on the buttons.
    int ButtonClicks() const {
        return static_cast<int>(std::ranges::count_if(
            m_dialog.screen->clickPoints, [](const pxtest::ScreenPoint& click) {
                return click.y >= kButtonY && click.y < kButtonY + 16 &&
                       std::ranges::any_of(kButtonX, [&](int left) {
                           return click.x >= left && click.x < left + 40;
                       });
            }));
    }

private:
    pxtest::TempFolder m_root;
    support::ScopedDelaySpeedUp m_speedUp{10};
    RealEngineDialog m_dialog;

public:
    DialogHarness& harness = m_dialog.harness;
};

struct StartCase {
    std::string name;
    // Writes 图2.bmp and its note, given the folder's writer.
    std::function<void(ButtonRowScan&)> make;
    // Start's lines for 图2, between those for 图1 and 图4; a function, for
    // lines that the note reader words.
    std::function<Strings()> lines;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartLines : public testing::TestWithParam<StartCase> {};

TEST_P(StartLines, NameEachTickedPicturesProblemsInSlotOrderBeforeTheFirstSearch) {
    ButtonRowScan scan(ButtonScreen({1, 2, 3}));
    GetParam().make(scan);
    scan.RunPasses(2);

    Strings expected{Line("图1.bmp", logtext::kPictureMissing)};
    for (const std::string& line : GetParam().lines()) expected.push_back(line);
    expected.push_back(Line(
        "图4.bmp", std::string(logtext::kPlainPictureBefore) + "83" + logtext::kPlainPictureAfter));
    const Strings run = FileMessages(scan.harness.RunLogFile());
    const Strings debug = FileMessages(scan.harness.DebugLogFile());
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(run[0], logtext::kScanStarted);
    EXPECT_EQ(ButtonRowScan::StartLines(run), expected);
    EXPECT_EQ(ButtonRowScan::StartLines(debug), expected);
    // Told at Start only, not again in the passes after it.
    for (const std::string& line : expected) {
        EXPECT_EQ(std::count(run.begin(), run.end(), line), 1) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartLines,
    testing::Values(
        StartCase{"NoNoteUnique",
                  [](ButtonRowScan& scan) {
                      scan.Write(
                          "图2.bmp",
                          pxtest::WriteBmp(pxtest::Crop(ButtonScreen({}), 200, 90, 16, 12), {}));
                  },
                  [] { return Strings{}; }},
        StartCase{"NoNoteThreePlaces",
                  [](ButtonRowScan& scan) {
                      scan.Write("图2.bmp", pxtest::WriteBmp(pxtest::Button(1), {}));
                  },
                  [] {
                      return Strings{kPlainButton, LookAlikes(3)};
                  }},
        StartCase{"NoteAboveTheLookAlikes",
                  [](ButtonRowScan& scan) {
                      scan.Write("图2.bmp", pxtest::WriteBmp(pxtest::Button(1), {}));
                      scan.Write("图2.bmp.txt", NoteBytes(pxtest::Button(1), kNoteSimilarity));
                  },
                  [] { return Strings{kPlainButton}; }},
        // The check itself searches with 0.70 then.
        StartCase{"UnreadableNote",
                  [](ButtonRowScan& scan) {
                      scan.Write("图2.bmp", pxtest::WriteBmp(pxtest::Button(1), {}));
                      scan.Write("图2.bmp.txt", Bytes(kBadNote));
                  },
                  [] {
                      return Strings{kPlainButton, kBadNoteLine, LookAlikes(3)};
                  }},
        // The picture was cut again, the note is of the cut before.
        StartCase{"StaleNoteAfterThePictureWasReplaced",
                  [](ButtonRowScan& scan) {
                      scan.Write("图2.bmp", pxtest::WriteBmp(pxtest::Button(1), {}));
                      scan.Write("图2.bmp.txt", NoteBytes(pxtest::Button(2), kNoteSimilarity));
                  },
                  [] {
                      pxtest::TempFolder folder;
                      const std::string note =
                          folder.Write("note.txt", NoteBytes(pxtest::Button(2), kNoteSimilarity));
                      return Strings{
                          kPlainButton,
                          Line("图2.bmp.txt",
                               std::string(logtext::kNoteStale) + logtext::kNoteFallbackBefore +
                                   "0.70" + logtext::kNoteFallbackAfter +
                                   pxengine::ReadPictureNote(note, pxtest::Button(1)).problem),
                          LookAlikes(3)};
                  }},
        StartCase{"LargerThanTheArea",
                  [](ButtonRowScan& scan) {
                      scan.Write("图2.bmp",
                                 pxtest::WriteBmp(pxtest::Noise(kScreenWidthPx + 1, 10, 3), {}));
                  },
                  [] { return Strings{Line("图2.bmp", logtext::kPictureLargerThanArea)}; }}),
    pxtest::CaseName());

// Button 1 is gone (greyed, or off the screen); its picture is searched
// among buttons 2 and 3, which reach about 0.87 of it.
struct NoteUseCase {
    std::string name;
    // The note beside the picture; none when empty.
    std::string note;
    Strings startLines;
    bool looksAlikeClicked;
};

void PrintTo(const NoteUseCase& c, std::ostream* out) {
    *out << c.name;
}

class NoteUse : public testing::TestWithParam<NoteUseCase> {};

TEST_P(NoteUse, TheScanSearchesWithTheNotesSimilarity) {
    const NoteUseCase& c = GetParam();
    ButtonRowScan scan(ButtonScreen({0, 2, 3}));
    scan.Write("图2.bmp", pxtest::WriteBmp(pxtest::Button(1), {}));
    if (!c.note.empty()) scan.Write("图2.bmp.txt", Bytes(c.note));
    scan.RunPasses(3);

    const Strings run = FileMessages(scan.harness.RunLogFile());
    Strings expected{Line("图1.bmp", logtext::kPictureMissing)};
    expected.insert(expected.end(), c.startLines.begin(), c.startLines.end());
    expected.push_back(Line(
        "图4.bmp", std::string(logtext::kPlainPictureBefore) + "83" + logtext::kPlainPictureAfter));
    EXPECT_EQ(ButtonRowScan::StartLines(run), expected);
    if (c.looksAlikeClicked) {
        EXPECT_GE(scan.ButtonClicks(), 3) << "one in each pass";
    } else {
        EXPECT_EQ(scan.ButtonClicks(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteUse,
    testing::Values(
        NoteUseCase{"NoNote", "", {kPlainButton, LookAlikes(2)}, true},
        NoteUseCase{
            "UsableNote",
            pxengine::PictureNoteText(pxengine::NoteFor(pxtest::Button(1), kNoteSimilarity), {}),
            {kPlainButton},
            false},
        NoteUseCase{"UnreadableNote", kBadNote, {kPlainButton, kBadNoteLine, LookAlikes(2)}, true}),
    pxtest::CaseName());

// With the note's similarity a hit's score line says what was asked; without
// a note it is the score alone, as it always was.
TEST(NoteUse, TheScoreLineShowsTheSimilarityANoteSet) {
    for (const bool withNote : {false, true}) {
        ButtonRowScan scan(ButtonScreen({1, 2, 3}));
        scan.Write("图2.bmp", pxtest::WriteBmp(pxtest::Button(1), {}));
        if (withNote) scan.Write("图2.bmp.txt", NoteBytes(pxtest::Button(1), kNoteSimilarity));
        scan.RunPasses(1);
        const Strings debug = FileMessages(scan.harness.DebugLogFile());
        const auto hit =
            std::find(debug.begin(), debug.end(), HitLine("图2.bmp", kButtonX[0], kButtonY));
        ASSERT_LT(hit + 1, debug.end()) << withNote;
        EXPECT_EQ(hit[1], std::string(logtext::kScoreLabel) + "1.00" +
                              (withNote ? std::string(logtext::kScoreSimilarityBefore) + "0.94" +
                                              logtext::kScoreSimilarityAfter
                                        : std::string()));
    }
}

}  // namespace
