#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/MainDialogTemplate.h"
#include "app/SlotTable.h"
#include "engine/DispatchId.h"
#include "engine/PictureFolderPath.h"
#include "os/Utf8Path.h"
#include "platform/SettingsStoreFactory.h"
#include "support/LogTexts.h"
#include "tests/fakes/DialogHarness.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/LogLines.h"
#include "tests/fakes/TempFolder.h"

namespace {

using platform::SettingsRead;
using platform::SettingsStore;
using platform::SettingsValues;

// What the user sees of a control the dialog keeps.
struct Seen {
    int id;
    bool checked;
    bool enabled;
    std::string text;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << seen.id << (seen.checked ? " ticked" : "") << (seen.enabled ? "" : " disabled") << " \""
         << seen.text << "\"";
}

// Every control but the log box and the status line, which no session keeps.
std::vector<Seen> SeenControls(FakeDialogWindow& window) {
    std::vector<Seen> seen;
    for (const ui::ControlRow& row : MainDialogTemplate().controls) {
        if (row.id == ids::kLogBox || row.id == ids::kStatusLine || row.id < 0) continue;
        const FakeDialogWindow::Control state = window.State(row.id);
        seen.push_back({row.id, state.checked, state.enabled, state.text});
    }
    return seen;
}

std::string LastFolder(const DialogHarness& harness) {
    const auto calls = harness.journal->CallsOf(DispatchId::SetPictureFolder);
    return calls.empty() ? std::string("<none>") : calls.back().args.at(0);
}

std::string FolderOf(std::string_view taskFolder) {
    return PictureFolderPath("/opt/x/pixhound", std::string(taskFolder));
}

// The settings in memory, or in a real file in a scratch folder through the
// platform's own store.
enum class StoreKind { Fake, File };

std::string StoreName(StoreKind kind) {
    return kind == StoreKind::Fake ? "Memory" : "File";
}

void PrintTo(StoreKind kind, std::ostream* out) {
    *out << StoreName(kind);
}

class Stores {
public:
    explicit Stores(StoreKind kind) : m_kind(kind) {
        if (kind == StoreKind::File) {
            m_file = os::Utf8FromPath(m_folder.Path() / os::PathFromUtf8("配置") / "pixhound.ini");
            m_store = platform::CreateSettingsStore(m_file);
        }
    }
    SettingsStore& Store() { return m_kind == StoreKind::Fake ? m_fake : *m_store; }
    std::string FileName() { return Store().FileName(); }
    // The bytes of the file (File stores only).
    std::string Bytes() const {
        std::ifstream in(os::PathFromUtf8(m_file), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::string& bytes) const {
        std::filesystem::create_directories(os::PathFromUtf8(m_file).parent_path());
        std::ofstream(os::PathFromUtf8(m_file), std::ios::binary) << bytes;
    }
    std::filesystem::path Path() const { return os::PathFromUtf8(m_file); }
    platform::FakeSettingsStore& Fake() { return m_fake; }

private:
    StoreKind m_kind;
    pxtest::TempFolder m_folder;
    std::string m_file;
    platform::FakeSettingsStore m_fake;
    std::unique_ptr<SettingsStore> m_store;
};

// A state the user leaves the dialog in, and the task folder it applies.
struct LeftState {
    const char* name;
    std::function<void(DialogHarness&)> set;
    std::string_view folder;
};

void PrintTo(const LeftState& state, std::ostream* out) {
    *out << state.name;
}

void FillSlot(DialogHarness& h, int slotIndex, const std::array<std::string, 4>& texts) {
    const Slot& slot = kSlots[static_cast<std::size_t>(slotIndex)];
    for (std::size_t edge = 0; edge < texts.size(); ++edge) {
        h.window.Type(slot.regionEdits[edge], texts[edge]);
    }
}

// Each slot ticked, switched and filled; the click point and the interval.
void FillEverySlotAndTheClickRun(DialogHarness& h) {
    for (int i = 0; i < kSlotCount; ++i) {
        h.Click(kSlots[static_cast<std::size_t>(i)].imageCheck);
        h.Click(kSlots[static_cast<std::size_t>(i)].regionSwitch);
        const std::string n = std::to_string(i + 1);
        FillSlot(h, i, {n + "0", n + "1", n + "00", n + "10"});
    }
    h.window.Type(ids::kClickXEdit, "120");
    h.window.Type(ids::kClickYEdit, "45");
    h.window.Type(ids::kIntervalEdit, "1000");
}

const std::vector<LeftState> kLeftStates = {
    {"FirstStateAsItIs", [](DialogHarness&) {}, kTask1Folder},
    {"EverySlotTickedSwitchedAndFilled", FillEverySlotAndTheClickRun, kTask1Folder},
    {"AlternateSlotsTextsKeptBehindSwitchesTurnedOff",
     [](DialogHarness& h) {
         for (int i = 0; i < kSlotCount; i += 2) {
             const Slot& slot = kSlots[static_cast<std::size_t>(i)];
             h.Click(slot.regionSwitch);
             FillSlot(h, i, {"1", "2", "3", "4"});
             h.Click(slot.regionSwitch);  // off again: the texts stay, greyed
             h.Click(kSlots[static_cast<std::size_t>(i + 1)].imageCheck);
         }
         h.Click(kSlots[9].regionSwitch);  // on, with empty edits
     },
     kTask1Folder},
    {"OddTextsAndEmptyOnes",
     [](DialogHarness& h) {
         h.Click(kSlots[0].regionSwitch);
         FillSlot(h, 0, {"  7", "8  ", "\"quoted\"", "a=b;c#d"});
         h.Click(kSlots[4].regionSwitch);
         FillSlot(h, 4, {"\\", "\\n", "[dialog]", "%41%"});
         FillSlot(h, 6, {"@Variant(x)", "1,2", "-12", ""});
         h.window.Type(ids::kClickXEdit, "\"");
         h.window.Type(ids::kClickYEdit, " ");
         h.window.Type(ids::kIntervalEdit, std::string(300, '9'));
     },
     kTask1Folder},
    {"ChineseTexts",
     [](DialogHarness& h) {
         h.Click(kSlots[2].regionSwitch);
         FillSlot(h, 2, {"左上", "１２", "图1.bmp", "宋体 二"});
         h.window.Type(ids::kIntervalEdit, "间隔五百毫秒");
     },
     kTask1Folder},
    {"TaskThreeAndDebug",
     [](DialogHarness& h) {
         h.Click(ids::kTask3Check);
         h.Click(ids::kDebugCheck);
         h.Click(kSlots[1].imageCheck);
     },
     kTask3Folder},
    {"TaskTwo", [](DialogHarness& h) { h.Click(ids::kTask2Check); }, kTask2Folder},
    {"NoTaskTicked", [](DialogHarness& h) { h.Click(ids::kTask1Check); }, ""},
};

// A test's name: the store's kind, then the case's name.
template <class Case>
std::string StoreAndCaseName(const testing::TestParamInfo<std::tuple<StoreKind, Case>>& info) {
    return StoreName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

class RoundTrip : public testing::TestWithParam<std::tuple<StoreKind, LeftState>> {};

TEST_P(RoundTrip, TheNextSessionShowsWhatTheLastOneLeftAndAppliesItsTask) {
    const auto& [kind, left] = GetParam();
    Stores stores(kind);
    std::vector<Seen> seenAtClose;
    {
        DialogHarness first(stores.Store());
        left.set(first);
        seenAtClose = SeenControls(first.window);
    }
    DialogHarness next(stores.Store());
    EXPECT_EQ(SeenControls(next.window), seenAtClose);
    EXPECT_EQ(LastFolder(next), FolderOf(left.folder));
    EXPECT_EQ(FileMessages(next.RunLogFile()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTrip,
                         testing::Combine(testing::Values(StoreKind::Fake, StoreKind::File),
                                          testing::ValuesIn(kLeftStates)),
                         StoreAndCaseName<LeftState>);

// The first state as a dialog without settings shows it.
std::vector<Seen> FirstState() {
    DialogHarness fresh;
    return SeenControls(fresh.window);
}

TEST(SavedState, MissingFileGivesTheFirstStateAndNoLine) {
    Stores stores(StoreKind::File);
    DialogHarness harness(stores.Store());
    EXPECT_EQ(SeenControls(harness.window), FirstState());
    EXPECT_EQ(FileMessages(harness.RunLogFile()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(stores.Path())) << "written before the close";
}

// The state a session saves when the user changes nothing.
SettingsValues SavedBySession() {
    platform::FakeSettingsStore store;
    { DialogHarness session(store); }
    return store.sections.at("dialog");
}

// A file not in the settings file's form, as the system's store judges it:
// Qt's ini reader refuses a section that is not closed, while the profile
// calls take any text and find in it no section of that name.
struct BadFile {
    const char* name;
    std::string bytes;
};

void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.name;
}

class Malformed : public testing::TestWithParam<BadFile> {};

TEST_P(Malformed, GivesTheFirstStateAtMostOneLineAndTheFileStaysUntilTheClose) {
    Stores stores(StoreKind::File);
    stores.WriteBytes(GetParam().bytes);
    const std::string bytes = stores.Bytes();
    // Judged on a copy: Qt keeps what it parsed of a file for the process and
    // reports a format error only at the first parse.
    const std::filesystem::path copy = stores.Path().parent_path() / "copy.ini";
    std::ofstream(copy, std::ios::binary) << bytes;
    const bool unreadable =
        platform::CreateSettingsStore(os::Utf8FromPath(copy))->Read("dialog").outcome ==
        SettingsRead::Outcome::Unreadable;
    std::filesystem::remove(copy);
    {
        DialogHarness harness(stores.Store());
        EXPECT_EQ(SeenControls(harness.window), FirstState());
        EXPECT_EQ(LastFolder(harness), FolderOf(kTask1Folder));
        const std::vector<std::string> line =
            unreadable ? std::vector<std::string>{logtext::kSettingsUnusable + stores.FileName()}
                       : std::vector<std::string>{};
        EXPECT_EQ(FileMessages(harness.RunLogFile()), line);
        EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text), line);
        EXPECT_EQ(stores.Bytes(), bytes);
        harness.Click(ids::kTask2Check);
        // The close replaces the file whole, and says nothing more.
        harness.dialog.OnEndDialog();
        EXPECT_EQ(FileMessages(harness.RunLogFile()), line);
    }
    // The close saved a whole state over it, which the next session shows.
    DialogHarness next(stores.Store());
    EXPECT_EQ(LastFolder(next), FolderOf(kTask2Folder));
    EXPECT_EQ(FileMessages(next.RunLogFile()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, Malformed,
                         testing::Values(BadFile{"SectionNotClosed", "[dialog\ntask=2\n"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Every control set off its first state.
void SetEveryControl(DialogHarness& h) {
    FillEverySlotAndTheClickRun(h);
    h.Click(ids::kTask3Check);
    h.Click(ids::kDebugCheck);
}

// A file that holds part of a state: the state every control set off its
// first state gives, changed by `change`; `told` are the keys the run log is
// to name. Every key the changed file does not hold, or holds with a value
// the run log names, is to show its first state.
struct PartialFile {
    const char* name;
    std::function<void(SettingsValues&)> change;
    std::vector<std::string> told;
};

void PrintTo(const PartialFile& partial, std::ostream* out) {
    *out << partial.name;
}

class Partial : public testing::TestWithParam<std::tuple<StoreKind, PartialFile>> {};

TEST_P(Partial, EachKeyIsTakenOnItsOwnAndOnlyAValueNoControlCanShowIsTold) {
    const auto& [kind, partial] = GetParam();
    platform::FakeSettingsStore everySet;
    {
        DialogHarness session(everySet);
        SetEveryControl(session);
    }
    SettingsValues values = everySet.sections.at("dialog");
    partial.change(values);
    // What the controls are to show, as a whole state.
    SettingsValues shown = SavedBySession();
    for (auto& [key, value] : shown) {
        const bool told = std::ranges::find(partial.told, key) != partial.told.end();
        if (values.contains(key) && !told) value = values.at(key);
    }
    platform::FakeSettingsStore expectedStore;
    expectedStore.outcome = SettingsRead::Outcome::Read;
    expectedStore.sections["dialog"] = shown;
    DialogHarness expected(expectedStore);
    ASSERT_EQ(FileMessages(expected.RunLogFile()), std::vector<std::string>{});

    Stores stores(kind);
    ASSERT_EQ(stores.Store().Write("dialog", values), platform::SettingsWrite::Written);
    DialogHarness harness(stores.Store());
    EXPECT_EQ(SeenControls(harness.window), SeenControls(expected.window));
    EXPECT_EQ(LastFolder(harness), LastFolder(expected));
    std::vector<std::string> lines;
    for (const std::string& key : partial.told) lines.push_back(logtext::kSettingUnusable + key);
    EXPECT_EQ(FileMessages(harness.RunLogFile()), lines);
}

const std::vector<PartialFile> kPartialFiles = {
    {"Whole", [](SettingsValues&) {}, {}},
    {"ClickXMissing", [](SettingsValues& v) { v.erase("click_x"); }, {}},
    {"TaskMissing", [](SettingsValues& v) { v.erase("task"); }, {}},
    {"OnlyTheTask",
     [](SettingsValues& v) {
         v = {{"task", v.at("task")}};
     },
     {}},
    {"SlotFiveMissing",
     [](SettingsValues& v) {
         std::erase_if(v, [](const auto& kept) { return kept.first.starts_with("slot5_"); });
     },
     {}},
    {"TaskNoBoxCanShow", [](SettingsValues& v) { v["task"] = "7"; }, {"task"}},
    {"TaskOfTwoDigits", [](SettingsValues& v) { v["task"] = "01"; }, {"task"}},
    {"TickNoBoxCanShow", [](SettingsValues& v) { v["slot3_picture"] = "yes"; }, {"slot3_picture"}},
    {"SwitchAndDebugNoBoxCanShow",
     [](SettingsValues& v) {
         v["slot10_region"] = "";
         v["debug"] = " 1";
     },
     {"slot10_region", "debug"}},
    {"UnknownKeysBeside", [](SettingsValues& v) { v["slot11_picture"] = "x"; }, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Partial,
                         testing::Combine(testing::Values(StoreKind::Fake, StoreKind::File),
                                          testing::ValuesIn(kPartialFiles)),
                         StoreAndCaseName<PartialFile>);

// Files with no state of the dialog at all, among them the file the README
// tells users to write for another stop key: the first state, no line, and
// the key they name.
TEST(SavedState, AFileWithoutTheDialogsSectionIsValidAndSilent) {
    struct Case {
        const char* name;
        std::string bytes;
        int stopKey;
    };
    const std::vector<Case> cases = {
        {"empty", "", 8},
        // Bytes in no section are no key of any.
        {"binary", std::string("\0\xff\xfe\x01zz\n", 7), 8},
        {"stop key only", "[keys]\nstop=F9\n", 9},
        {"stop key only, CR LF", "[keys]\r\nstop=F9\r\n", 9},
        {"empty dialog section", "[dialog]\n[keys]\nstop=f12\n", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stores stores(StoreKind::File);
        stores.WriteBytes(c.bytes);
        DialogHarness harness(&stores.Store(), false);
        EXPECT_EQ(SeenControls(harness.window), FirstState());
        EXPECT_EQ(LastFolder(harness), FolderOf(kTask1Folder));
        EXPECT_EQ(harness.stopKey.Taken(), c.stopKey);
        EXPECT_EQ(FileMessages(harness.RunLogFile()), std::vector<std::string>{});
        EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text), std::vector<std::string>{});
    }
}

// An edit holds only so much text: a longer value is shown cut, told once
// naming its key, and saved cut at the close; the other keys are taken.
TEST(SavedState, AValueLongerThanItsEditHoldsIsShownCutAndTold) {
    platform::FakeSettingsStore store;
    store.outcome = SettingsRead::Outcome::Read;
    store.sections["dialog"] = {{"interval", std::string(50000, '9')}, {"click_x", "12"}};
    DialogHarness harness(store);
    ASSERT_EQ(FileMessages(harness.RunLogFile()), std::vector<std::string>{});
    harness.window.LimitText(ids::kIntervalEdit, 32767);
    harness.dialog.InitControlState();
    harness.dialog.RestoreSavedState();
    EXPECT_EQ(harness.window.State(ids::kIntervalEdit).text, std::string(32767, '9'));
    EXPECT_EQ(harness.window.State(ids::kClickXEdit).text, "12");
    const std::vector<std::string> line = {logtext::kSettingCut + std::string("interval")};
    EXPECT_EQ(FileMessages(harness.RunLogFile()), line);
    harness.dialog.OnEndDialog();
    EXPECT_EQ(store.sections.at("dialog").at("interval"), std::string(32767, '9'));
}

TEST(SavedState, UnreadableFileGivesTheFirstStateAndOneLine) {
    Stores stores(StoreKind::File);
    // A folder where the file should be: it exists and cannot be read.
    std::filesystem::create_directories(stores.Path());
    DialogHarness harness(stores.Store());
    EXPECT_EQ(SeenControls(harness.window), FirstState());
    EXPECT_EQ(FileMessages(harness.RunLogFile()),
              std::vector<std::string>{logtext::kSettingsUnusable + stores.FileName()});
}

TEST(SavedState, AReadThatFailsOrHoldsNoStateGivesTheFirstState) {
    const std::string unusable =
        logtext::kSettingsUnusable + platform::FakeSettingsStore().FileName();
    struct Case {
        const char* name;
        SettingsRead::Outcome outcome;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"unreadable", SettingsRead::Outcome::Unreadable, {unusable}},
        {"no section", SettingsRead::Outcome::Read, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FakeSettingsStore store;
        store.outcome = c.outcome;
        DialogHarness harness(store);
        EXPECT_EQ(SeenControls(harness.window), FirstState());
        EXPECT_EQ(FileMessages(harness.RunLogFile()), c.lines);
        EXPECT_EQ(store.writes, 0);
    }
}

// Another writer holds the file's lock beyond the store's wait: the dialog
// closes, the run log tells once, and nothing is saved.
TEST(SavedState, ALockedFileLetsTheDialogCloseAndTellsOnce) {
    platform::FakeSettingsStore store;
    store.locked = true;
    DialogHarness harness(store);
    harness.Click(ids::kTask3Check);
    harness.dialog.OnEndDialog();
    const std::vector<std::string> line = {logtext::kSettingsLocked + store.FileName()};
    EXPECT_EQ(FileMessages(harness.RunLogFile()), line);
    EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text), line);
    EXPECT_FALSE(store.sections.contains("dialog"));
}

// The folder of the file cannot be made, as when the place is not writable:
// the dialog closes as always, and the run log tells.
TEST(SavedState, AnUnwritablePlaceLetsTheDialogCloseAndTellsOnce) {
    Stores stores(StoreKind::File);
    // A plain file where the settings' folder should be.
    std::filesystem::create_directories(stores.Path().parent_path().parent_path());
    std::ofstream(stores.Path().parent_path()) << "not a folder";
    DialogHarness harness(stores.Store());
    harness.Click(ids::kTask3Check);
    harness.dialog.OnEndDialog();
    const std::vector<std::string> line = {logtext::kSettingsNotSaved + stores.FileName()};
    EXPECT_EQ(FileMessages(harness.RunLogFile()), line);
    EXPECT_EQ(BoxMessages(harness.window.State(ids::kLogBox).text), line);
    EXPECT_FALSE(std::filesystem::is_directory(stores.Path().parent_path()));
}

}  // namespace
