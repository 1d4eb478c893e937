#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "app/CpixhoundDlg.h"
#include "tests/fakes/FakeDesktop.h"
#include "tests/fakes/FakeEngine.h"
#include "tests/fakes/ProcessWideReset.h"
#include "tests/fakes/TempWorkingDir.h"
#include "ui/qt/QtDialogWindow.h"

// The main dialog in a real Qt window on the offscreen platform, with a fake
// desktop and a recording engine.
class QtDialogFixture : public testing::Test {
protected:
    QtDialogFixture();
    ~QtDialogFixture() override;

    QWidget* Control(int id) const { return window->Control(id); }
    // Ends the window's life and shows the dialog in a new one.
    void ReopenWindow();
    // Waits, serving events, until the condition holds; false on time-out.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

    ProcessWideReset processWide;
    TempWorkingDir workingDir;
    platform::FakeDesktop desktop;
    std::shared_ptr<FakeEngine::Journal> journal;
    CpixhoundDlg dialog;
    std::unique_ptr<ui::QtDialogWindow> window;

private:
    void ShowWindow();
};
