// Pictures that change on disk while a scan run goes on, over the real
// engine: the pictures are real files in a task folder, the screen is a fake
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "os/Utf8Path.h"
#include "runs/ScanLogLines.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "tests/app/runs/NoiseScreen.h"
#include "tests/app/runs/RealEngineDialog.h"
#include "tests/app/runs/RunTestSupport.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/TempFolder.h"
#include "tests/pxengine/BmpWriter.h"
#include "tests/pxengine/TestImages.h"

namespace {

using pxengine::Image;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Three pictures, each at its own place on the noise screen: A is the noise
// picture.
const Image& PictureB() {
    static const Image picture = pxtest::Noise(12, 9, 13);
    return picture;
}
const Image& PictureC() {
    static const Image picture = pxtest::Noise(10, 10, 14);
    return picture;
}

Image Screen() {
    Image screen = NoiseScreen();
    pxtest::Paste(screen, PictureB(), 30, 100);
    pxtest::Paste(screen, PictureC(), 150, 20);
    return screen;
}

std::string ProblemLine(const std::string& file, const char* problem) {
    return file + std::string(logtext::kProblemSeparator) + problem;
}

// Retries what another process's open handle may refuse for a moment (on
// Windows, renaming over or removing a file the engine is reading).
void Retrying(const std::function<void(std::error_code&)>& change) {
    std::error_code error;
    for (int attempt = 0; attempt < 400; ++attempt) {
        change(error);
        if (!error) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    FAIL() << error.message();
}

// 图1.bmp (slot 1) changes while the run goes on; 图2.bmp (slot 2) stays
// and is found at every pass, so its hits count the passes.
class PictureChange : public testing::Test {
protected:
    PictureChange() {
        fs::create_directory(m_root.Path() / "pictures2");
        m_root.Write("pictures2/图1.bmp", pxtest::WriteBmp(NoisePicture(), {}));
        m_root.Write("pictures2/图2.bmp", pxtest::WriteBmp(PictureC(), {}));
        harness.desktop.SetExecutablePath((m_root.Path() / "pixhound").string());
        harness.Click(ids::kTask2Check);
        TickSlotsSearching(harness, 2, {"0", "0", "200", "150"});
        harness.window.SetCheck(ids::kDebugCheck, 1);
    }

    ~PictureChange() override {
        harness.Click(ids::kStopButton);
        Eventually([&] { return harness.dialog.RunningWorkers() == 0; });
    }

    fs::path Picture(const std::string& name) const {
        return m_root.Path() / "pictures2" / os::PathFromUtf8(name);
    }

    // Puts `bytes` in the place of 图1.bmp at once, as a writer that writes
    // a new file and renames it over the old one does.
    void Replace1(const Bytes& bytes) {
        const fs::path staged = os::PathFromUtf8(m_root.Write("staged.bmp", bytes));
        Retrying([&](std::error_code& error) { fs::rename(staged, Picture("图1.bmp"), error); });
    }

    std::size_t RunLogCount(const std::string& line) {
        const std::vector<std::string> lines = FileMessages(harness.RunLogFile());
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    // Waits for `line` to be in the run log, then for three more passes (hits
    // of 图2), so that a line that should come once had every chance to come
    // again.
    ::testing::AssertionResult ThenThreePasses(const std::string& line) {
        if (!Eventually([&] { return RunLogCount(line) > 0; })) {
            return ::testing::AssertionFailure() << "never logged: " << line;
        }
        const std::size_t passes = RunLogCount(kHit2);
        if (!Eventually([&] { return RunLogCount(kHit2) >= passes + 3; })) {
            return ::testing::AssertionFailure() << "the run stopped after: " << line;
        }
        return ::testing::AssertionSuccess();
    }

    const std::string kHitA = HitLine("图1.bmp", 70, 55);
    const std::string kHitB = HitLine("图1.bmp", 30, 100);
    const std::string kHit2 = HitLine("图2.bmp", 150, 20);
    const std::string kUnreadable1 = ProblemLine("图1.bmp", logtext::kPictureUnreadable);
    const std::string kMissing1 = ProblemLine("图1.bmp", logtext::kPictureMissing);
    const std::string kMissing2 = ProblemLine("图2.bmp", logtext::kPictureMissing);

    pxtest::TempFolder m_root;
    support::ScopedDelaySpeedUp m_speedUp{10};
    RealEngineDialog m_dialog{Screen()};
    DialogHarness& harness = m_dialog.harness;
};

TEST_F(PictureChange, ReplacedTruncatedHalfWrittenAndAFolderGoneAndBack) {
    harness.Click(ids::kStartButton);
    ASSERT_TRUE(ThenThreePasses(kHitA));

    // Another picture in its place: searched as it now is, at its next search.
    Replace1(pxtest::WriteBmp(PictureB(), {}));
    ASSERT_TRUE(ThenThreePasses(kHitB));

    // Emptied: a miss, told once however many passes follow.
    Retrying([&](std::error_code& error) { fs::resize_file(Picture("图1.bmp"), 0, error); });
    ASSERT_TRUE(ThenThreePasses(kUnreadable1));
    EXPECT_EQ(RunLogCount(kUnreadable1), 1u);

    // Whole again, then cut off halfway by its writer: the same problem, told
    // again since the picture could be used in between.
    Replace1(pxtest::WriteBmp(NoisePicture(), {}));
    const std::size_t hitsA = RunLogCount(kHitA);
    ASSERT_TRUE(Eventually([&] { return RunLogCount(kHitA) > hitsA; }));
    Bytes half = pxtest::WriteBmp(NoisePicture(), {});
    half.resize(half.size() / 2);
    Replace1(half);
    ASSERT_TRUE(Eventually([&] { return RunLogCount(kUnreadable1) == 2; }));
    ASSERT_TRUE(ThenThreePasses(kUnreadable1));
    EXPECT_EQ(RunLogCount(kUnreadable1), 2u);

    // The task folder gone: every picture of it missing, each told once. The
    // passes go on, so the debug log's hit lines of 图2 stop while the run
    // log keeps the two problem lines alone.
    Retrying([&](std::error_code& error) { fs::remove_all(m_root.Path() / "pictures2", error); });
    ASSERT_TRUE(
        Eventually([&] { return RunLogCount(kMissing1) > 0 && RunLogCount(kMissing2) > 0; }));
    const std::size_t hits2 = RunLogCount(kHit2);

    // Made again elsewhere and put in its place whole: found again.
    fs::create_directory(m_root.Path() / "again");
    m_root.Write("again/图1.bmp", pxtest::WriteBmp(PictureB(), {}));
    m_root.Write("again/图2.bmp", pxtest::WriteBmp(PictureC(), {}));
    fs::rename(m_root.Path() / "again", m_root.Path() / "pictures2");
    const std::size_t hitsB = RunLogCount(kHitB);
    ASSERT_TRUE(Eventually([&] { return RunLogCount(kHitB) > hitsB; }));
    ASSERT_TRUE(ThenThreePasses(kHit2));
    EXPECT_EQ(RunLogCount(kMissing1), 1u);
    EXPECT_EQ(RunLogCount(kMissing2), 1u);
    EXPECT_GT(RunLogCount(kHit2), hits2);

    // The debug log holds each problem line as often as the run log.
    const std::vector<std::string> debug = FileMessages(harness.DebugLogFile());
    for (const std::string& line : {kUnreadable1, kMissing1, kMissing2}) {
        EXPECT_EQ(static_cast<std::size_t>(std::count(debug.begin(), debug.end(), line)),
                  RunLogCount(line))
            << line;
    }
}

// Another task's folder is another set of files: a problem told of the old
// folder's picture is told again of the new one's.
TEST_F(PictureChange, AnotherFolderTellsItsOwnProblems) {
    fs::create_directory(m_root.Path() / "pictures3");
    m_root.Write("pictures3/图2.bmp", pxtest::WriteBmp(PictureC(), {}));
    fs::remove(Picture("图1.bmp"));
    harness.Click(ids::kStartButton);
    ASSERT_TRUE(ThenThreePasses(kMissing1));
    EXPECT_EQ(RunLogCount(kMissing1), 1u) << "the check at the start told it; the searches did not";
    harness.Click(ids::kTask3Check);
    ASSERT_TRUE(Eventually([&] { return RunLogCount(kMissing1) == 2; }));
    ASSERT_TRUE(ThenThreePasses(kMissing1));
    EXPECT_EQ(RunLogCount(kMissing1), 2u);
}

}  // namespace
