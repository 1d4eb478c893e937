/*
 * Opens the dialog on a fake desktop, once with only X11 programs in reach and once with every
 * program, each time in a new working folder, and checks which lines the run log holds straight
 * after OnInitDialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "app/MainDialogTemplate.h"
#include "support/LogText.h"
#include "support/LogTexts.h"
#include "tests/fakes/FakeDesktop.h"
#include "tests/fakes/FakeDialogWindow.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/ProcessWideReset.h"
#include "tests/fakes/TempWorkingDir.h"

namespace {

using Strings = std::vector<std::string>;

// The run log's lines as the dialog opens on a desktop that can, or cannot,
// reach every program.
Strings RunLogAtStart(bool onlyX11Programs) {
    ProcessWideReset processWide;
    TempWorkingDir workingDir;
    platform::FakeDesktop desktop;
    desktop.SetOnlyX11ProgramsReachable(onlyX11Programs);
    FakeDialogWindow window(MainDialogTemplate());
    CpixhoundDlg dialog(desktop, [] { return nullptr; });
    dialog.SetWindow(&window);
    dialog.OnInitDialog();
    const Strings box = BoxMessages(window.State(ids::kLogBox).text);
    const Strings file = FileMessages(workingDir.ReadFile(support::kRunLogFile));
    dialog.OnEndDialog();
    dialog.SetWindow(nullptr);
    // The box lists the newest line first and the file the oldest, so this comparison fits only a
    // start that writes at most one line.
    EXPECT_EQ(box, file);
    return file;
}

TEST(SessionLine, AWaylandSessionIsToldOnceAtStartAndAnX11OneNot) {
    EXPECT_EQ(RunLogAtStart(true), Strings{logtext::kOnlyX11Programs});
    EXPECT_EQ(RunLogAtStart(false), Strings{});
}

}  // namespace
