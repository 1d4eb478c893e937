/*
 * Runs the program's one main dialog from start to finish: it creates the desktop, the settings
 * store and the stop key, lends them to the dialog, and releases the global engine once the dialog
 * is gone.
 */
#include "app/CpixhoundApp.h"

#include <algorithm>
#include <iostream>

#include "app/CpixhoundDlg.h"
#include "engine/EngineDriver.h"
#include "platform/DesktopFactory.h"
#include "platform/GlobalKeyFactory.h"
#include "platform/SettingsStoreFactory.h"
#include "pxengine/EngineFactory.h"

CpixhoundApp theApp;

bool CpixhoundApp::InitInstance(const std::vector<std::string>& arguments) {
    const std::unique_ptr<platform::Desktop> desktop = platform::CreateDesktop();
    const bool fresh = std::ranges::find(arguments, "--fresh") != arguments.end();
    const std::string settingsFile = platform::DefaultSettingsFile();
    // Null with --fresh or without a default path; the dialog then neither restores nor saves.
    const std::unique_ptr<platform::SettingsStore> settings =
        fresh || settingsFile.empty() ? nullptr : platform::CreateSettingsStore(settingsFile);
    const std::unique_ptr<platform::GlobalKey> stopKey = platform::CreateGlobalKey();
    {
        // Borrows the objects above, so it must be destroyed before them.
        CpixhoundDlg dlg(*desktop, pxengine::CreateAutomationEngine, settings.get(), stopKey.get());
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
