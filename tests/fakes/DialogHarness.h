#pragma once

#include <memory>

#include "app/CpixhoundDlg.h"
#include "tests/fakes/FakeDesktop.h"
#include "tests/fakes/FakeDialogWindow.h"
#include "tests/fakes/FakeEngine.h"
#include "tests/fakes/FakeGlobalKey.h"
#include "tests/fakes/ProcessWideReset.h"
#include "tests/fakes/TempWorkingDir.h"

// The main dialog on a fake window, a fake desktop and a recording engine,
// opened as the application opens it, in a scratch working directory. The
// executable seems to live at /opt/x/pixhound.
class DialogHarness {
public:
    enum class Engine { Connected, Missing };

    explicit DialogHarness(Engine engineKind = Engine::Connected);
    // The dialog over the engine `createEngine` makes instead; `engine` and
    // `journal` then stay null.
    explicit DialogHarness(CpixhoundDlg::EngineFactory createEngine);
    // The dialog with a recording engine, keeping its state in `settings`.
    explicit DialogHarness(platform::SettingsStore& settings);
    // The dialog with a recording engine, `settings` if any, and its stop
    // key held by another program when it opens if `stopKeyHeldElsewhere`.
    DialogHarness(platform::SettingsStore* settings, bool stopKeyHeldElsewhere);
    ~DialogHarness();
    DialogHarness(CpixhoundDlg::EngineFactory createEngine, platform::SettingsStore* settings,
                  bool stopKeyHeldElsewhere = false);
    DialogHarness(const DialogHarness&) = delete;
    DialogHarness& operator=(const DialogHarness&) = delete;

    void Click(int id) { window.Click(dialog, id); }
    std::string RunLogFile() const;
    std::string DebugLogFile() const;

    ProcessWideReset processWide;
    TempWorkingDir workingDir;
    platform::FakeDesktop desktop;
    // The dialog takes it as it opens.
    platform::FakeGlobalKey stopKey;
    FakeDialogWindow window;
    // Owned by the driver once the dialog has opened; program it before any
    // run starts. Null when the engine is missing or not a recording one.
    FakeEngine* engine = nullptr;
    // Every engine call, also after the engine is gone.
    std::shared_ptr<FakeEngine::Journal> journal;
    CpixhoundDlg dialog;
};
