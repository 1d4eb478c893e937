/*
 * Each dialog gets its own window object, which lives until RunModal returns.
 */
#include "ui/win32/Win32ModalRunner.h"

#include "ui/win32/Win32DialogWindow.h"

namespace ui::win32 {

int Win32ModalRunner::RunModal(CDialogEx& dialog) {
    Win32DialogWindow window(dialog);
    return window.RunModal();
}

}  // namespace ui::win32
