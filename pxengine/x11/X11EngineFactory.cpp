/*
 * Puts the engine on an X display, each engine over a newly opened connection.
 */
#include "pxengine/EngineFactory.h"
#include "pxengine/x11/X11ScreenBackend.h"

namespace pxengine {

std::unique_ptr<AutomationEngine> CreateAutomationEngine() {
    return EngineOnScreen(CreateScreenBackend());
}

// Null when connection, pixel format or WM_STATE atom fails; lacking XTest only costs pointer
// input.
std::unique_ptr<ScreenBackend> CreateScreenBackend() {
    return x11::X11ScreenBackend::Create();
}

std::string_view DisplayKind() {
    return "X display";
}

}  // namespace pxengine
