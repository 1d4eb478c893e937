#pragma once

#include <memory>
#include <string_view>

#include "pxengine/AutomationEngine.h"
#include "pxengine/ScreenBackend.h"

namespace pxengine {

// The platform's backend provides these: the build links the one it chose.

// Creates the engine on the platform's display; null when there is none to
// connect to.
std::unique_ptr<AutomationEngine> CreateAutomationEngine();

// The screen of the platform's display, for tools that capture it without
// the engine; null when there is none to connect to.
std::unique_ptr<ScreenBackend> CreateScreenBackend();

// The kind of display the backend connects to, as messages name it.
std::string_view DisplayKind();

// The engine is the same on every platform, over the backend's screen; null
// without one. The backends make theirs with it.
std::unique_ptr<AutomationEngine> EngineOnScreen(std::unique_ptr<ScreenBackend> screen);

}  // namespace pxengine
