#pragma once

#include "ui/DialogWindow.h"

namespace ui::win32 {

// Runs dialogs as Win32 modal dialogs, each owned by the dialog that opened
// it on the same thread.
class Win32ModalRunner : public ModalRunner {
public:
    int RunModal(CDialogEx& dialog) override;
};

}  // namespace ui::win32
