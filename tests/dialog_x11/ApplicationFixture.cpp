/*
 * Runs the application's whole start-up inside a test: a callback queued beforehand finds the
 * dialog once events are handled, lets the test act in it and presses its close box, so that
 * InitInstance can return.
 */
#include "tests/dialog_x11/ApplicationFixture.h"

#include <QApplication>
#include <QTimer>

#include "app/CpixhoundApp.h"
#include "tests/dialog_x11/CloseBox.h"

namespace dialogx11 {

void ApplicationFixture::RunApplication(const std::vector<std::string>& arguments,
                                        const std::function<void()>& inDialog) {
    bool closed = false;
    // Queued before InitInstance, which gives control back only after the dialog has closed.
    QTimer::singleShot(0, [&] {
        ui::QtDialogWindow* shown = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* candidate = dynamic_cast<ui::QtDialogWindow*>(widget)) shown = candidate;
        }
        if (shown == nullptr) {
            ADD_FAILURE() << "the application shows no dialog";
            return;
        }
        Drive(*shown);
        // A fatal failure in Drive skips the test's actions but not the close.
        if (!HasFatalFailure()) inDialog();
        closed = PressCloseBox(display->Name(), static_cast<std::uint32_t>(shown->winId()));
    });
    EXPECT_FALSE(theApp.InitInstance(arguments));
    ASSERT_TRUE(closed) << "the close box was not pressed";
}

}  // namespace dialogx11
