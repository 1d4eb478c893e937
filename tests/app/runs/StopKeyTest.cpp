#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/ControlIds.h"
#include "app/SlotTable.h"
#include "os/Utf8Path.h"
#include "platform/SettingsStoreFactory.h"
#include "runs/RunFlag.h"
#include "support/DelayCounter.h"
#include "support/LogTexts.h"
#include "support/StatusTexts.h"
#include "tests/app/runs/RunTestSupport.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;
constexpr int kSpeedUp = 10;

std::string Status(DialogHarness& harness) {
    return harness.window.State(ids::kStatusLine).text;
}

// A settings store that holds a whole saved dialog state, as a session left
// it, and the stop key setting `stop` when there is one.
void KeepSession(platform::SettingsStore& store, const std::optional<std::string>& stop) {
    { DialogHarness session(store); }
    if (stop) {
        ASSERT_EQ(store.Write("keys", {{"stop", *stop}}), platform::SettingsWrite::Written);
    }
}

// What the settings say, and the key the dialog takes for it.
struct KeySetting {
    const char* name;
    // Nothing: no key in the file. No store at all is --fresh.
    std::optional<std::string> stop;
    bool store;
    int key;
    bool unknown;
};

void PrintTo(const KeySetting& setting, std::ostream* out) {
    *out << setting.name;
}

class StopKeySetting : public testing::TestWithParam<KeySetting> {};

TEST_P(StopKeySetting, TakesTheNamedKeyShowsItOnStopAndNamesAnUnknownOne) {
    const KeySetting& setting = GetParam();
    platform::FakeSettingsStore store;
    KeepSession(store, setting.stop);
    DialogHarness harness(setting.store ? &store : nullptr, false);
    EXPECT_EQ(harness.stopKey.Taken(), setting.key);
    EXPECT_EQ(harness.window.State(ids::kStopButton).toolTip,
              "停止 (F" + std::to_string(setting.key) + ")");
    const Strings lines =
        setting.unknown ? Strings{logtext::kStopKeyUnknown + *setting.stop} : Strings{};
    EXPECT_EQ(FileMessages(harness.RunLogFile()), lines);
    EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text), lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopKeySetting,
                         testing::Values(KeySetting{"Fresh", "F3", false, 8, false},
                                         KeySetting{"NoKeyInTheFile", std::nullopt, true, 8, false},
                                         KeySetting{"F12", "F12", true, 12, false},
                                         KeySetting{"LowerCase", "f1", true, 1, false},
                                         KeySetting{"Last", "F24", true, 24, false},
                                         KeySetting{"PastTheLast", "F25", true, 8, true},
                                         KeySetting{"NotAFunctionKey", "Esc", true, 8, true},
                                         KeySetting{"Empty", "", true, 8, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The settings file of the system: the key is read from it, and the dialog's
// own save at the close keeps it.
TEST(StopKey, TheSettingsFileKeepsTheKeyAcrossSessions) {
    pxtest::TempFolder folder;
    const std::unique_ptr<platform::SettingsStore> store = platform::CreateSettingsStore(
        os::Utf8FromPath(folder.Path() / os::PathFromUtf8("配置") / "pixhound.ini"));
    KeepSession(*store, "f11");
    for (int session = 0; session < 2; ++session) {
        DialogHarness harness(store.get(), false);
        EXPECT_EQ(harness.stopKey.Taken(), 11);
        EXPECT_EQ(FileMessages(harness.RunLogFile()), Strings{});
    }
}

// A press comes on whatever thread the platform reports it; the stop is the
// UI thread's, and it comes once that thread serves its events.
enum class Run { Scan, Click };

const char* RunName(Run run) {
    return run == Run::Scan ? "Scan" : "Click";
}

void PrintTo(Run run, std::ostream* out) {
    *out << RunName(run);
}

class StopKeyDuringRun : public testing::TestWithParam<Run> {
protected:
    support::ScopedDelaySpeedUp m_speedUp{kSpeedUp};
    DialogHarness harness;
};

TEST_P(StopKeyDuringRun, APressOnAnotherThreadStopsTheRunOnTheUiThread) {
    harness.window.SetCheck(kSlots[0].imageCheck, 1);
    harness.window.Type(ids::kIntervalEdit, "10");
    harness.Click(GetParam() == Run::Scan ? ids::kStartButton : ids::kAutoClickButton);
    ASSERT_EQ(harness.dialog.RunningWorkers(), 1u);
    const std::string running = Status(harness);

    std::thread platformThread([&] { EXPECT_TRUE(harness.stopKey.Press()); });
    platformThread.join();
    EXPECT_TRUE(g_runFlag) << "the press stopped on the platform's thread";
    EXPECT_EQ(Status(harness), running);

    harness.window.ServeEvents();
    EXPECT_FALSE(g_runFlag);
    EXPECT_EQ(Status(harness), statustext::kStopped);
    EXPECT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Runs, StopKeyDuringRun, testing::Values(Run::Scan, Run::Click),
                         [](const auto& testCase) { return RunName(testCase.param); });

// Deliberate: without a run the key does what 停止 does then, which changes
// only the status line.
TEST(StopKey, WithoutARunDoesWhatStopDoes) {
    Strings byButton;
    {
        DialogHarness harness;
        harness.Click(ids::kStopButton);
        byButton = {Status(harness), harness.window.State(ids::kLogBox).text};
    }
    DialogHarness harness;
    ASSERT_TRUE(harness.stopKey.Press());
    harness.window.ServeEvents();
    EXPECT_EQ((Strings{Status(harness), harness.window.State(ids::kLogBox).text}), byButton);
    EXPECT_EQ(byButton.front(), statustext::kStopped);
    EXPECT_EQ(harness.dialog.RunningWorkers(), 0u);
}

TEST(StopKey, HeldByAnotherProgramGivesOneLineAndTheButtonStillStops) {
    DialogHarness harness(nullptr, true);
    EXPECT_EQ(harness.stopKey.Taken(), std::nullopt);
    const Strings line = {std::string(logtext::kStopKeyTaken) + "F8"};
    EXPECT_EQ(FileMessages(harness.RunLogFile()), line);
    EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text), line);
    EXPECT_EQ(harness.window.State(ids::kStopButton).toolTip, "") << "a key that does not stop";

    harness.Click(ids::kStartButton);
    harness.Click(ids::kStopButton);
    EXPECT_FALSE(g_runFlag);
    EXPECT_TRUE(Eventually([&] { return harness.dialog.RunningWorkers() == 0; }));
    EXPECT_EQ(FileMessages(harness.RunLogFile()), (Strings{line.front(), logtext::kScanStarted}));
}

// The key is given back as the dialog closes, before the window goes.
TEST(StopKey, ClosingGivesTheKeyBack) {
    DialogHarness harness;
    ASSERT_EQ(harness.stopKey.Taken(), 8);
    harness.dialog.OnEndDialog();
    EXPECT_EQ(harness.stopKey.Taken(), std::nullopt);
    EXPECT_FALSE(harness.stopKey.Press());
}

}  // namespace
