/*
 * Runs the application three times on one settings folder and compares what each session shows
 * with what the first one left. The fixture points XDG_CONFIG_HOME into the test's working folder
 * before any session starts, so the user's own settings stay out of it. The first session changes
 * controls and closes, which writes the file; the second starts with --fresh and must leave those
 * bytes alone. The third must show the saved values and then scan with them, which ties the
 * restored task to the folder the run searches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "tests/dialog_x11/ApplicationFixture.h"
#include "tests/dialog_x11/RunTestPictures.h"
#include "tests/dialog_x11/TaskPicture.h"

namespace dialogx11 {
namespace {

// The application as it starts and ends, three times over, with its
// settings in the test's own folder: what one session leaves, the next one
// shows, and a fresh start neither shows nor touches.
class StartUpOnX : public ApplicationFixture {
protected:
    void SetUpOnDisplay() override {
        // The value is copied into a string at once, because the setenv below may invalidate the
        // pointer getenv gave.
        if (const char* previous = std::getenv("XDG_CONFIG_HOME")) m_previousConfigHome = previous;
        setenv("XDG_CONFIG_HOME", (workingDir->Path() / "config").c_str(), 1);
        // Only task 3's folder holds slot 1's picture: a scan finds it only
        // when that task's folder is applied.
        m_picture = WriteTaskPicture("pictures3", "图1.bmp", FirstPicture());
        // Two steps up from pictures3/图1.bmp lead to the folder that holds all the task folders. A
        // copy left in pictures1 by another test would let a scan of the wrong task succeed.
        std::filesystem::remove(std::filesystem::path(m_picture).parent_path().parent_path() /
                                "pictures1" / "图1.bmp");
    }

    // An unset variable and an empty one are different states, so a variable that was not there
    // before is removed rather than set to an empty string.
    void TearDown() override {
        if (m_previousConfigHome) {
            setenv("XDG_CONFIG_HOME", m_previousConfigHome->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        ApplicationFixture::TearDown();
        if (!m_picture.empty()) std::filesystem::remove(m_picture);
    }

    // Reads the file as raw bytes, so that any rewrite that alters it shows up in a comparison. A
    // file that cannot be opened gives an empty string, which the test takes as nothing saved.
    std::string SettingsBytes() const {
        std::ifstream in(workingDir->Path() / "config" / "pixhound" / "pixhound.ini",
                         std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool Ticked(int id) const { return Shown().IsDlgButtonChecked(id) != 0; }
    bool Enabled(int id) const { return Shown().IsWindowEnabled(id); }

    std::string m_picture;
    std::optional<std::string> m_previousConfigHome;
};

TEST_F(StartUpOnX, TheNextStartShowsWhatTheLastLeftAndScansItsTaskAndFreshLeavesTheFile) {
    const Slot& second = kSlots[1];
    RunApplication({}, [&] {
        Click(ids::kTask3Check);
        Click(kSlots[0].imageCheck);
        // The switch comes before the typing: the region edits are disabled while it is off, as
        // the fresh session below checks.
        Click(second.regionSwitch);
        TypeInto(second.regionEdits[2], "12");
        TypeInto(ids::kIntervalEdit, "750");
    });
    const std::string saved = SettingsBytes();
    ASSERT_FALSE(saved.empty()) << "nothing saved at the close";

    RunApplication({"--fresh"}, [&] {
        EXPECT_TRUE(Ticked(ids::kTask1Check));
        EXPECT_FALSE(Ticked(ids::kTask3Check));
        EXPECT_FALSE(Ticked(kSlots[0].imageCheck));
        EXPECT_FALSE(Ticked(second.regionSwitch));
        EXPECT_FALSE(Enabled(second.regionEdits[2]));
        EXPECT_EQ(Text(second.regionEdits[2]), "");
        // A change made in the fresh session gives it something to save, so the byte comparison
        // after it proves more than that an idle session writes nothing.
        Click(ids::kTask2Check);
    });
    EXPECT_EQ(SettingsBytes(), saved);

    RunApplication({}, [&] {
        EXPECT_FALSE(Ticked(ids::kTask1Check));
        EXPECT_TRUE(Ticked(ids::kTask3Check));
        EXPECT_TRUE(Ticked(kSlots[0].imageCheck));
        EXPECT_TRUE(Ticked(second.regionSwitch));
        EXPECT_TRUE(Enabled(second.regionEdits[2]));
        EXPECT_FALSE(Enabled(kSlots[0].regionEdits[2]));
        EXPECT_EQ(Text(second.regionEdits[2]), "12");
        EXPECT_EQ(Text(ids::kIntervalEdit), "750");
        StartTarget({{m_picture, kFirstPicturePlace}});
        BindAt({120, 20});
        Click(ids::kStartButton);
        EXPECT_TRUE(WaitUntil([&] { return !target->Clicks().empty(); }))
            << "the scan did not find task 3's picture";
    });
    // Closing ended the run.
    const std::vector<ClientPoint> clicks = SettledClicks();
    // all_of is true for an empty list, so the box check below would prove nothing without this
    // one.
    EXPECT_FALSE(clicks.empty());
    EXPECT_TRUE(std::ranges::all_of(clicks, InHitBox)) << testing::PrintToString(clicks);
}

}  // namespace
}  // namespace dialogx11
