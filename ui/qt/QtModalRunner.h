#pragma once

#include "ui/DialogWindow.h"

namespace ui {

// Runs dialogs as Qt dialogs, on top of the window that is active.
class QtModalRunner : public ModalRunner {
public:
    int RunModal(CDialogEx& dialog) override;
};

}  // namespace ui
