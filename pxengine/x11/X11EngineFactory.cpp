#include "pxengine/EngineFactory.h"
#include "pxengine/PixEngine.h"
#include "pxengine/x11/X11ScreenBackend.h"

namespace pxengine {

std::unique_ptr<AutomationEngine> CreateAutomationEngine() {
    auto backend = x11::X11ScreenBackend::Create();
    if (!backend) {
        return nullptr;
    }
    return std::make_unique<PixEngine>(std::move(backend));
}

}  // namespace pxengine
