/*
 * Checks which picture folder the engine is given, first as a pure path calculation and then
 * through the whole dialog. DialogHarness opens the dialog, clicks go through its fake window, and
 * the SetPictureFolder calls in the journal show the outcome. Opening already makes one such call,
 * so the counts build on that.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "engine/DispatchId.h"
#include "engine/PictureFolderPath.h"
#include "tests/fakes/DialogHarness.h"

namespace {

std::string LastFolder(DialogHarness& harness) {
    const auto calls = harness.journal->CallsOf(DispatchId::SetPictureFolder);
    return calls.empty() ? std::string("<none>") : calls.back().args.at(0);
}

// The directory is everything up to and including the last slash, and the folder text brings its
// own, hence the double slash. A path without a slash has an empty directory.
TEST(PictureFolderPath, DirectoryKeepsItsSeparatorBeforeTheFolderText) {
    EXPECT_EQ(PictureFolderPath("/opt/x/pixhound", kTask2Folder), "/opt/x//pictures2");
    EXPECT_EQ(PictureFolderPath("/opt/x/pixhound", ""), "/opt/x/");
    EXPECT_EQ(PictureFolderPath("pixhound", kTask1Folder), "/pictures1");
    EXPECT_EQ(PictureFolderPath("", ""), "");
}

TEST(PictureFolder, FreshStartAppliesTaskOne) {
    DialogHarness harness;
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::SetPictureFolder).size(), 1u);
    EXPECT_EQ(LastFolder(harness), "/opt/x//pictures1");
}

struct TaskClick {
    int tickedBefore;  // 0: none
    int clicked;
    int tickedAfter;  // 0: none
    std::string folder;
};

void PrintTo(const TaskClick& c, std::ostream* out) {
    *out << "ticked " << c.tickedBefore << ", click " << c.clicked;
}

class TaskClicks : public testing::TestWithParam<TaskClick> {};

// The engine gets the folder of the box left ticked after the click.
TEST_P(TaskClicks, OnlyTheClickedBoxStaysTickedAndItsFolderApplies) {
    const TaskClick& click = GetParam();
    DialogHarness harness;
    // SetCheck changes only the window and sends the dialog no message, so this setup adds no
    // engine call.
    for (const int box : {ids::kTask1Check, ids::kTask2Check, ids::kTask3Check}) {
        harness.window.SetCheck(box, box == click.tickedBefore ? 1 : 0);
    }

    harness.Click(click.clicked);

    for (const int box : {ids::kTask1Check, ids::kTask2Check, ids::kTask3Check}) {
        EXPECT_EQ(harness.window.State(box).checked, box == click.tickedAfter) << box;
    }
    EXPECT_EQ(LastFolder(harness), click.folder);
    // One call from opening the dialog and exactly one from the click.
    EXPECT_EQ(harness.journal->CallsOf(DispatchId::SetPictureFolder).size(), 2u);
}

// Clicking the ticked box unticks it; with no box left, the folder is the bare directory
// \"/opt/x/\".
INSTANTIATE_TEST_SUITE_P(
    FromEachState, TaskClicks,
    testing::Values(
        TaskClick{ids::kTask1Check, ids::kTask2Check, ids::kTask2Check, "/opt/x//pictures2"},
        TaskClick{ids::kTask1Check, ids::kTask3Check, ids::kTask3Check, "/opt/x//pictures3"},
        TaskClick{ids::kTask2Check, ids::kTask1Check, ids::kTask1Check, "/opt/x//pictures1"},
        TaskClick{ids::kTask2Check, ids::kTask3Check, ids::kTask3Check, "/opt/x//pictures3"},
        TaskClick{ids::kTask3Check, ids::kTask1Check, ids::kTask1Check, "/opt/x//pictures1"},
        TaskClick{ids::kTask3Check, ids::kTask2Check, ids::kTask2Check, "/opt/x//pictures2"},
        TaskClick{ids::kTask1Check, ids::kTask1Check, 0, "/opt/x/"},
        TaskClick{0, ids::kTask3Check, ids::kTask3Check, "/opt/x//pictures3"}));

TEST(PictureFolder, WithoutEngineTheBoxesStillSwitch) {
    // The harness still provides a journal here, so its emptiness can be checked.
    DialogHarness harness(DialogHarness::Engine::Missing);
    harness.Click(ids::kTask3Check);
    EXPECT_FALSE(harness.window.State(ids::kTask1Check).checked);
    EXPECT_TRUE(harness.window.State(ids::kTask3Check).checked);
    EXPECT_TRUE(harness.journal->Calls().empty());
}

}  // namespace
