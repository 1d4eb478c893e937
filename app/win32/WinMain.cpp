// pixhound on Windows: the same application, its dialogs shown by Win32.
#include <windows.h>

#include "app/CpixhoundApp.h"
#include "os/CommandLine.h"
#include "ui/win32/Win32ModalRunner.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ui::win32::Win32ModalRunner modalRunner;
    ui::InstallModalRunner(&modalRunner);
    // Windows' own command line, not WinMain's code-page text.
    theApp.InitInstance(os::CommandLineArguments(0, nullptr));
    return 0;
}
