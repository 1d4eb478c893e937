#include <string>

#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "support/FunctionKey.h"
#include "support/LogTexts.h"

// The stop key as the settings file keeps it, in its section "keys":
//
//   stop   the key's name, F1 to F24 in either case ("F8", "f12")
//
// The dialog only reads it; the user writes it. Without the key, without a
// settings file or with --fresh the key is F8.
namespace {

constexpr char kSection[] = "keys";
constexpr char kStopKey[] = "stop";
constexpr int kDefaultStopKey = 8;

}  // namespace

// Deliberate: a name pixhound does not know gives F8 and one log line naming
// the text, rather than no key: the user who wrote it wants a stop key, and
// the line says which setting to mend.
int CpixhoundDlg::ConfiguredStopKey() {
    if (m_settings == nullptr) return kDefaultStopKey;
    const platform::SettingsRead read = m_settings->Read(kSection);
    const auto it = read.values.find(kStopKey);
    if (it == read.values.end()) return kDefaultStopKey;
    if (const auto number = support::FunctionKeyFromName(it->second)) return *number;
    AppendRunLog(logtext::kStopKeyUnknown + it->second);
    return kDefaultStopKey;
}

// Deliberate: the key stops from anywhere exactly as the 停止 button does,
// also when no run is under way (the status line then says so, as after the
// button). The press comes on whatever thread the platform reports it; the
// handler runs on the UI thread after the events already waiting there. The
// window outlives the key, which is given back before the dialog lets go of
// it.
void CpixhoundDlg::TakeStopKey() {
    const int key = ConfiguredStopKey();
    if (m_stopKey == nullptr) return;
    const std::string name = support::FunctionKeyName(key);
    ui::DialogWindow* const window = Window();
    const bool taken = m_stopKey->Take(
        key, [this, window] { window->PostToUiThread([this] { OnBnClickedStop(); }); });
    // Deliberate: a key another program holds is not shown on the button;
    // the one log line says why it does not stop.
    if (!taken) {
        AppendRunLog(logtext::kStopKeyTaken + name);
        return;
    }
    window->SetToolTip(ids::kStopButton, GetDlgItemText(ids::kStopButton) + " (" + name + ")");
}

void CpixhoundDlg::ReleaseStopKey() {
    if (m_stopKey != nullptr) m_stopKey->Release();
}
