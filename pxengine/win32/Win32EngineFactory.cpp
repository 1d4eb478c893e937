/*
 * Puts the engine on the Windows screen, each engine over a newly made backend.
 */
#include "pxengine/EngineFactory.h"
#include "pxengine/win32/Win32ScreenBackend.h"

namespace pxengine {

std::unique_ptr<AutomationEngine> CreateAutomationEngine() {
    return EngineOnScreen(CreateScreenBackend());
}

// Null when the desktop window or a device context cannot be had.
std::unique_ptr<ScreenBackend> CreateScreenBackend() {
    return win32::Win32ScreenBackend::Create();
}

std::string_view DisplayKind() {
    return "Windows desktop";
}

}  // namespace pxengine
