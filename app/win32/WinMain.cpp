// pixhound on Windows: the same application, its dialogs shown by Win32.
#include <windows.h>

#include "app/CpixhoundApp.h"
#include "ui/win32/Win32ModalRunner.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ui::win32::Win32ModalRunner modalRunner;
    ui::InstallModalRunner(&modalRunner);
    theApp.InitInstance();
    return 0;
}
