#include "tests/fakes/DialogHarness.h"

#include "app/MainDialogTemplate.h"
#include "support/LogText.h"

DialogHarness::DialogHarness(Engine engineKind)
    : DialogHarness([this, engineKind]() -> std::unique_ptr<pxengine::AutomationEngine> {
          auto fake = std::make_unique<FakeEngine>();
          journal = fake->journal();
          if (engineKind == Engine::Missing) return nullptr;
          engine = fake.get();
          return fake;
      }) {}

DialogHarness::DialogHarness(CpixhoundDlg::EngineFactory createEngine)
    : window(MainDialogTemplate()), dialog(desktop, std::move(createEngine)) {
    desktop.SetExecutablePath("/opt/x/pixhound");
    dialog.SetWindow(&window);
    dialog.OnInitDialog();
}

DialogHarness::~DialogHarness() {
    dialog.OnEndDialog();
    dialog.SetWindow(nullptr);
}

std::string DialogHarness::RunLogFile() const {
    return workingDir.ReadFile(support::kRunLogFile);
}

std::string DialogHarness::DebugLogFile() const {
    return workingDir.ReadFile(support::kDebugLogFile);
}
