#include "app/CpixhoundApp.h"

#include <iostream>

#include "app/CpixhoundDlg.h"
#include "engine/EngineDriver.h"
#include "platform/DesktopFactory.h"
#include "pxengine/EngineFactory.h"

CpixhoundApp theApp;

bool CpixhoundApp::InitInstance() {
    const std::unique_ptr<platform::Desktop> desktop = platform::CreateDesktop();
    {
        CpixhoundDlg dlg(*desktop, pxengine::CreateAutomationEngine);
        const int response = dlg.DoModal();
        if (response == -1) {
            std::cerr << "警告: 对话框创建失败，应用程序将意外终止。\n"
                      << "警告: 如果您在对话框上使用 MFC 控件，则无法 #define "
                         "_AFX_NO_MFC_CONTROLS_IN_DIALOGS。\n";
        }
    }
    // Every worker has ended with the dialog; only now may the engine go.
    g_engine.ReleaseDispatch();
    return false;
}
