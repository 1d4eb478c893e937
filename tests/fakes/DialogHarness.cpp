/*
 * Puts the main dialog together with its fakes, opens it during construction and closes it on
 * destruction. The shorter constructors all delegate to the one that takes an engine factory,
 * settings and the stop key's state. A recording factory fills in the harness's journal and engine
 * pointer when the dialog calls it.
 */
#include "tests/fakes/DialogHarness.h"

#include "app/MainDialogTemplate.h"
#include "support/LogText.h"

namespace {

// A recording engine, or none when `engineKind` says it is missing.
CpixhoundDlg::EngineFactory RecordingEngine(DialogHarness& harness,
                                            DialogHarness::Engine engineKind) {
    // Only the reference is captured while the harness is still unbuilt. The dialog is the last
    // member, so journal and engine are initialised before it can call this.
    return [&harness, engineKind]() -> std::unique_ptr<pxengine::AutomationEngine> {
        auto fake = std::make_unique<FakeEngine>();
        // Set before the missing case returns, so tests without an engine can still check for an
        // empty journal.
        harness.journal = fake->journal();
        if (engineKind == DialogHarness::Engine::Missing) return nullptr;
        harness.engine = fake.get();
        return fake;
    };
}

}  // namespace

DialogHarness::DialogHarness(Engine engineKind)
    : DialogHarness(RecordingEngine(*this, engineKind), nullptr) {}

DialogHarness::DialogHarness(CpixhoundDlg::EngineFactory createEngine)
    : DialogHarness(std::move(createEngine), nullptr) {}

DialogHarness::DialogHarness(platform::SettingsStore& settings)
    : DialogHarness(RecordingEngine(*this, Engine::Connected), &settings) {}

DialogHarness::DialogHarness(platform::SettingsStore* settings, bool stopKeyHeldElsewhere)
    : DialogHarness(RecordingEngine(*this, Engine::Connected), settings, stopKeyHeldElsewhere) {}

DialogHarness::DialogHarness(CpixhoundDlg::EngineFactory createEngine,
                             platform::SettingsStore* settings, bool stopKeyHeldElsewhere)
    : window(MainDialogTemplate()), dialog(desktop, std::move(createEngine), settings, &stopKey) {
    // Path, stop key and window must be in place before OnInitDialog, which already derives the
    // picture folder from the path.
    desktop.SetExecutablePath("/opt/x/pixhound");
    stopKey.SetHeldElsewhere(stopKeyHeldElsewhere);
    dialog.SetWindow(&window);
    dialog.OnInitDialog();
}

DialogHarness::~DialogHarness() {
    // The dialog ends while its window is still attached; only then is the window taken away.
    dialog.OnEndDialog();
    dialog.SetWindow(nullptr);
}

std::string DialogHarness::RunLogFile() const {
    return workingDir.ReadFile(support::kRunLogFile);
}

std::string DialogHarness::DebugLogFile() const {
    return workingDir.ReadFile(support::kDebugLogFile);
}
