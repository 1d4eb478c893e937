/*
 * Builds the dialog on a fake desktop, opens its window and lets tests reopen it or wait on a
 * condition. The dialog outlives each window, so Close() comes before a window is replaced or
 * destroyed.
 */
#include "tests/ui/QtDialogFixture.h"

#include <QTest>

#include "tests/fakes/ServeEventsUntil.h"

QtDialogFixture::QtDialogFixture()
    : dialog(desktop, [this]() -> std::unique_ptr<pxengine::AutomationEngine> {
          auto engine = std::make_unique<FakeEngine>();
          // Set on each factory call, so the journal follows the newest engine and stays readable
          // after that engine is destroyed.
          journal = engine->journal();
          return engine;
      }) {
    desktop.SetExecutablePath("/opt/x/pixhound");
    window = std::make_unique<ui::QtDialogWindow>(dialog, nullptr);
    ShowWindow();
}

void QtDialogFixture::ShowWindow() {
    window->Open();
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void QtDialogFixture::ReopenWindow() {
    window->Close();
    window = std::make_unique<ui::QtDialogWindow>(dialog, nullptr);
    ShowWindow();
}

QtDialogFixture::~QtDialogFixture() {
    window->Close();
    window.reset();
}

bool QtDialogFixture::WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return ServeEventsUntil(condition, timeoutMs);
}
