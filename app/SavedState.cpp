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
// A saved state holds every key; the texts may be anything, empty included.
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

bool HasOneOf(const platform::SettingsValues& values, const std::string& key,
              std::initializer_list<const char*> allowed) {
    const auto it = values.find(key);
    if (it == values.end()) return false;
    for (const char* value : allowed) {
        if (it->second == value) return true;
    }
    return false;
}

// Whether `values` is a whole saved state that every control can show.
bool IsWholeState(const platform::SettingsValues& values) {
    for (const Kept& box : KeptBoxes()) {
        if (!HasOneOf(values, box.key, {"0", "1"})) return false;
    }
    for (const Kept& text : KeptTexts()) {
        if (!values.contains(text.key)) return false;
    }
    return HasOneOf(values, kTaskKey, {"0", "1", "2", "3"});
}

}  // namespace

// Deliberate: a saved state is taken whole or not at all. No file leaves the
// first state as it is. A file that cannot be read or
// holds no whole state (the section missing, a key missing, a tick or task no
// control can show) also does, and the run log says which file it was: a
// closing dialog always writes a whole state. The file stays as it is until
// the dialog closes and saves over it.
void CpixhoundDlg::RestoreSavedState() {
    if (m_settings == nullptr) return;
    const platform::SettingsRead read = m_settings->Read(kSection);
    using Outcome = platform::SettingsRead::Outcome;
    if (read.outcome == Outcome::Missing) return;
    if (read.outcome == Outcome::Unreadable || !IsWholeState(read.values)) {
        AppendRunLog(logtext::kSettingsUnusable + m_settings->FileName());
        return;
    }
    const platform::SettingsValues& values = read.values;
    for (const Kept& box : KeptBoxes()) GetDlgItem(box.id).SetCheck(values.at(box.key) == "1");
    for (const Kept& text : KeptTexts()) SetDlgItemText(text.id, values.at(text.key));
    const std::string& task = values.at(kTaskKey);
    for (std::size_t i = 0; i < kTaskChecks.size(); ++i) {
        GetDlgItem(kTaskChecks[i]).SetCheck(task == std::to_string(i + 1));
    }
    for (int slotIndex = 0; slotIndex < kSlotCount; ++slotIndex) OnRegionSwitch(slotIndex);
    ApplyPictureFolder();
}

// Called as the dialog closes, while its controls still answer, once every
// worker has ended. Deliberate: a file that cannot be written is named in the
// run log (the file keeps the line after the box has gone), and the dialog
// closes as always.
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
    if (!m_settings->Write(kSection, values)) {
        AppendRunLog(logtext::kSettingsNotSaved + m_settings->FileName());
    }
}
