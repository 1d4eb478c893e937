#pragma once

#include <memory>

#include "pxengine/AutomationEngine.h"

namespace pxengine {

// Creates the engine on the platform's display; null when there is none to
// connect to.
std::unique_ptr<AutomationEngine> CreateAutomationEngine();

}  // namespace pxengine
