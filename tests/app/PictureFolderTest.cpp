/*
 * Checks which picture folder the engine is given as the task boxes change. The path tests call
 * PictureFolderPath directly; the dialog tests each build their own harness, click a box and read
 * the engine calls back from its journal. Expected folders are the directory with the folder text
 * appended, so they hold for either system's separator.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "engine/DispatchId.h"
#include "engine/PictureFolderPath.h"
#include "tests/fakes/DialogHarness.h"

namespace {

// The folder of the latest call; with no call at all it gives a text that matches no folder, so
// the comparison fails instead of back() reading an empty list.
std::string LastFolder(DialogHarness& harness) {
    const auto calls = harness.journal->CallsOf(DispatchId::SetPictureFolder);
    return calls.empty() ? std::string("<none>") : calls.back().args.at(0);
}

// The executable's directory as the tests' desktop names it.
const std::string kDirectory = "/opt/x/";

TEST(PictureFolderPath, DirectoryKeepsItsSeparatorBeforeTheFolderText) {
    // The directory's own separator and the one leading the folder text both stay, so a slash
    // system expects "/opt/x//pictures2".
    EXPECT_EQ(PictureFolderPath("/opt/x/pixhound", kTask2Folder),
              kDirectory + std::string(kTask2Folder));
    EXPECT_EQ(PictureFolderPath("/opt/x/pixhound", ""), "/opt/x/");
    // A program path without a separator has no directory part, which leaves the folder text
    // alone.
    EXPECT_EQ(PictureFolderPath("pixhound", kTask1Folder), kTask1Folder);
    EXPECT_EQ(PictureFolderPath("", ""), "");
}

TEST(PictureFolderPath, FolderTextsLeadWithTheSystemsSeparator) {
    const std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
    EXPECT_EQ(kTask1Folder, separator + "pictures1");
    EXPECT_EQ(kTask2Folder, separator + "pictures2");
    EXPECT_EQ(kTask3Folder, separator + "pictures3");
    if (separator == "\\") {
        // A Windows path as the loader gives it: the backslash it ends its
        // directory with stays, and the folder text brings a second one.
        EXPECT_EQ(PictureFolderPath("C:\\x\\pixhound.exe", kTask1Folder), "C:\\x\\\\pictures1");
    }
}

TEST(PictureFolder, FreshStartAppliesTaskOne) {
    DialogHarness harness;
    // Exactly one call at start is also what the count of two after a click builds on.
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::SetPictureFolder).size(), 1u);
    EXPECT_EQ(LastFolder(harness), kDirectory + std::string(kTask1Folder));
}

struct TaskClick {
    int tickedBefore;  // 0: none
    int clicked;
    int tickedAfter;          // 0: none
    std::string_view folder;  // appended to the directory
};

// GoogleTest finds this function by its name and the parameter's type, and shows its text for a
// failing case.
void PrintTo(const TaskClick& c, std::ostream* out) {
    *out << "ticked " << c.tickedBefore << ", click " << c.clicked;
}

class TaskClicks : public testing::TestWithParam<TaskClick> {};

// The engine gets the folder of the box left ticked after the click.
TEST_P(TaskClicks, OnlyTheClickedBoxStaysTickedAndItsFolderApplies) {
    const TaskClick& click = GetParam();
    DialogHarness harness;
    // Sets the starting state on the window directly, not by clicks; the count at the end shows
    // that this sends the engine nothing.
    for (const int box : {ids::kTask1Check, ids::kTask2Check, ids::kTask3Check}) {
        harness.window.SetCheck(box, box == click.tickedBefore ? 1 : 0);
    }

    harness.Click(click.clicked);

    for (const int box : {ids::kTask1Check, ids::kTask2Check, ids::kTask3Check}) {
        EXPECT_EQ(harness.window.State(box).checked, box == click.tickedAfter) << box;
    }
    EXPECT_EQ(LastFolder(harness), kDirectory + std::string(click.folder));
    // One call from the start of the dialog and one from the click: switching boxes must not also
    // send a folder for the box that lost its tick.
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::SetPictureFolder).size(), 2u);
}

// Covers each move from one box to another, then a click on the ticked box, which clears it and
// leaves the bare directory, and a click with none ticked.
INSTANTIATE_TEST_SUITE_P(
    FromEachState, TaskClicks,
    testing::Values(TaskClick{ids::kTask1Check, ids::kTask2Check, ids::kTask2Check, kTask2Folder},
                    TaskClick{ids::kTask1Check, ids::kTask3Check, ids::kTask3Check, kTask3Folder},
                    TaskClick{ids::kTask2Check, ids::kTask1Check, ids::kTask1Check, kTask1Folder},
                    TaskClick{ids::kTask2Check, ids::kTask3Check, ids::kTask3Check, kTask3Folder},
                    TaskClick{ids::kTask3Check, ids::kTask1Check, ids::kTask1Check, kTask1Folder},
                    TaskClick{ids::kTask3Check, ids::kTask2Check, ids::kTask2Check, kTask2Folder},
                    TaskClick{ids::kTask1Check, ids::kTask1Check, 0, ""},
                    TaskClick{0, ids::kTask3Check, ids::kTask3Check, kTask3Folder}));

TEST(PictureFolder, WithoutEngineTheBoxesStillSwitch) {
    // With no engine there is no folder call to look at, so the boxes are checked alone and the
    // journal must stay empty.
    DialogHarness harness(DialogHarness::Engine::Missing);
    harness.Click(ids::kTask3Check);
    EXPECT_FALSE(harness.window.State(ids::kTask1Check).checked);
    EXPECT_TRUE(harness.window.State(ids::kTask3Check).checked);
    EXPECT_TRUE(harness.journal->Calls().empty());
}

}  // namespace
