#include <gtest/gtest.h>

#include <QString>
#include <QSysInfo>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "os/Utf8Path.h"
#include "platform/SettingsStoreFactory.h"
#include "support/LogTexts.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/TempFolder.h"

namespace {

// Qt's settings file guards its writes with a lock file beside it. Locks that
// are never given up, each made in place of that file before a save.
struct HeldLock {
    const char* name;
    std::function<void(const std::filesystem::path& lock)> make;
};

void PrintTo(const HeldLock& held, std::ostream* out) {
    *out << held.name;
}

const std::vector<HeldLock> kHeldLocks = {
    {"AFolder",
     [](const std::filesystem::path& lock) {
         std::filesystem::create_directories(lock / "inside");
     }},
    // Made just now by a program on another computer that shares the folder:
    // not stale for Qt until it is half a minute old.
    {"AnotherComputersFreshLock",
     [](const std::filesystem::path& lock) {
         std::ofstream(lock) << "4242\npixhound\n"
                             << QSysInfo::machineHostName().toStdString() << "-elsewhere\n";
     }},
};

class LockedSettings : public testing::TestWithParam<HeldLock> {
protected:
    LockedSettings() {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << kBytes;
        GetParam().make(File().string() + ".lock");
    }
    std::filesystem::path File() const {
        return m_folder.Path() / os::PathFromUtf8("配置") / "pixhound.ini";
    }
    std::string Bytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::unique_ptr<platform::SettingsStore> Store() const {
        return platform::CreateSettingsStore(os::Utf8FromPath(File()));
    }

    static constexpr char kBytes[] = "[dialog]\ntask=2\n[keys]\nstop=F9\n";

private:
    pxtest::TempFolder m_folder;
};

TEST_P(LockedSettings, AWriteGivesUpAndLeavesTheFileAsItWas) {
    EXPECT_EQ(Store()->Write("dialog", {{"task", "3"}}), platform::SettingsWrite::Locked);
    EXPECT_EQ(Bytes(), kBytes);
    EXPECT_EQ(Store()->Read("dialog").values, (platform::SettingsValues{{"task", "2"}}));
}

// The acceptance as the user meets it: the dialog closes, the run log has one
// line, and the file is as it was.
TEST_P(LockedSettings, TheDialogClosesWithOneLineAndTheFileStays) {
    const auto store = Store();
    DialogHarness harness(store.get(), false);
    harness.Click(ids::kTask3Check);
    harness.dialog.OnEndDialog();
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              std::vector<std::string>{logtext::kSettingsLocked + store->FileName()});
    EXPECT_EQ(Bytes(), kBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockedSettings, testing::ValuesIn(kHeldLocks),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A lock another session gives up within the wait is waited for, and the
// write then goes in; none is left behind.
TEST(SettingsLock, ALockFromAGoneSessionIsTakenOver) {
    pxtest::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "pixhound.ini";
    // A process of this computer that no longer runs.
    std::ofstream(file.string() + ".lock") << "2147483000\npixhound\n"
                                           << QSysInfo::machineHostName().toStdString() << "\n";
    const auto store = platform::CreateSettingsStore(os::Utf8FromPath(file));
    EXPECT_EQ(store->Write("dialog", {{"task", "3"}}), platform::SettingsWrite::Written);
    EXPECT_EQ(store->Read("dialog").values, (platform::SettingsValues{{"task", "3"}}));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".lock"));
}

}  // namespace
