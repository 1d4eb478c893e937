#include <array>
#include <string>
#include <vector>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "app/SlotTable.h"
#include "support/LogTexts.h"

// The controls' state as the settings file keeps it, in its section "dialog":
//
//   slotN_picture     (N = 1..10) the slot's picture box: "1" ticked, "0" not
//   slotN_region      the slot's region switch: "1" or "0"
//   slotN_x1, slotN_y1, slotN_x2, slotN_y2
//                     the texts of the slot's rectangle edits, as typed
//   click_x, click_y  the texts of the click point's edits
//   interval          the text of the interval edit
//   task              the ticked task box, "1" to "3"; "0" when none is
//   debug             调试开关: "1" or "0"
//
// A closing dialog writes every key; a file the user wrote may hold any of
// them. The texts may be anything, empty included.
namespace {

constexpr char kSection[] = "dialog";
constexpr char kTaskKey[] = "task";
constexpr std::array<int, 3> kTaskChecks = {ids::kTask1Check, ids::kTask2Check, ids::kTask3Check};

// A control and the key its state is kept under.
struct Kept {
    int id;
    std::string key;
};

std::string SlotKey(std::size_t slotIndex, const char* name) {
    return "slot" + std::to_string(slotIndex + 1) + "_" + name;
}

// The boxes kept as "1" or "0".
std::vector<Kept> KeptBoxes() {
    std::vector<Kept> boxes;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        boxes.push_back({kSlots[i].imageCheck, SlotKey(i, "picture")});
        boxes.push_back({kSlots[i].regionSwitch, SlotKey(i, "region")});
    }
    boxes.push_back({ids::kDebugCheck, "debug"});
    return boxes;
}

// The edits kept as their texts.
std::vector<Kept> KeptTexts() {
    constexpr std::array<const char*, 4> kEdgeNames = {"x1", "y1", "x2", "y2"};
    std::vector<Kept> texts;
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        for (std::size_t edge = 0; edge < kEdgeNames.size(); ++edge) {
            texts.push_back({kSlots[i].regionEdits[edge], SlotKey(i, kEdgeNames[edge])});
        }
    }
    texts.push_back({ids::kClickXEdit, "click_x"});
    texts.push_back({ids::kClickYEdit, "click_y"});
    texts.push_back({ids::kIntervalEdit, "interval"});
    return texts;
}

// The value of `key`, or null when the file does not hold it.
const std::string* ValueOf(const platform::SettingsValues& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

}  // namespace

// Deliberate (a mend): each key is taken on its own. No file leaves the
// first state as it is; a key the file does not hold leaves its control in
// the first state (a file of just the stop key is a whole, silent
// settings file), and a tick or task no control can show does too, with one
// run log line naming the key. A file that cannot be read at all gives the
// first state and one line naming the file. A text a control cannot hold
// whole (longer than an edit takes) is shown cut and told, since the close
// saves what the control shows. The file stays as it is until the dialog
// closes and saves over it.
void CpixhoundDlg::RestoreSavedState() {
    if (m_settings == nullptr) return;
    const platform::SettingsRead read = m_settings->Read(kSection);
    using Outcome = platform::SettingsRead::Outcome;
    if (read.outcome == Outcome::Missing) return;
    if (read.outcome == Outcome::Unreadable) {
        AppendRunLog(logtext::kSettingsUnusable + m_settings->FileName());
        return;
    }
    const platform::SettingsValues& values = read.values;
    for (const Kept& box : KeptBoxes()) {
        const std::string* tick = ValueOf(values, box.key);
        if (tick == nullptr) continue;
        if (*tick == "0" || *tick == "1") {
            GetDlgItem(box.id).SetCheck(*tick == "1");
        } else {
            AppendRunLog(logtext::kSettingUnusable + box.key);
        }
    }
    for (const Kept& text : KeptTexts()) {
        const std::string* typed = ValueOf(values, text.key);
        if (typed == nullptr) continue;
        SetDlgItemText(text.id, *typed);
        if (GetDlgItemText(text.id) != *typed) AppendRunLog(logtext::kSettingCut + text.key);
    }
    if (const std::string* task = ValueOf(values, kTaskKey)) {
        if (task->size() == 1 && (*task)[0] >= '0' && (*task)[0] <= '3') {
            for (std::size_t i = 0; i < kTaskChecks.size(); ++i) {
                GetDlgItem(kTaskChecks[i]).SetCheck(*task == std::to_string(i + 1));
            }
        } else {
            AppendRunLog(logtext::kSettingUnusable + std::string(kTaskKey));
        }
    }
    for (int slotIndex = 0; slotIndex < kSlotCount; ++slotIndex) OnRegionSwitch(slotIndex);
    ApplyPictureFolder();
}

// Called as the dialog closes, while its controls still answer, once every
// worker has ended. Deliberate: a file that cannot be written, or whose lock
// another writer holds beyond the store's short wait, is named in the run log
// (the file keeps the line after the box has gone), and the dialog closes as
// always, leaving the file as it was.
void CpixhoundDlg::SaveState() {
    if (m_settings == nullptr || Window() == nullptr) return;
    platform::SettingsValues values;
    for (const Kept& box : KeptBoxes()) values[box.key] = IsDlgButtonChecked(box.id) ? "1" : "0";
    for (const Kept& text : KeptTexts()) values[text.key] = GetDlgItemText(text.id);
    // The first ticked box, as PictureFolderForTask reads them.
    values[kTaskKey] = "0";
    for (std::size_t i = 0; i < kTaskChecks.size(); ++i) {
        if (IsDlgButtonChecked(kTaskChecks[i])) {
            values[kTaskKey] = std::to_string(i + 1);
            break;
        }
    }
    switch (m_settings->Write(kSection, values)) {
        case platform::SettingsWrite::Written:
            break;
        case platform::SettingsWrite::Failed:
            AppendRunLog(logtext::kSettingsNotSaved + m_settings->FileName());
            break;
        case platform::SettingsWrite::Locked:
            AppendRunLog(logtext::kSettingsLocked + m_settings->FileName());
            break;
    }
}
