/*
 * Moves the given screen into a new PixEngine, which the caller then owns.
 */
#include "pxengine/EngineFactory.h"

#include "pxengine/PixEngine.h"

namespace pxengine {

std::unique_ptr<AutomationEngine> EngineOnScreen(std::unique_ptr<ScreenBackend> screen) {
    if (!screen) {
        return nullptr;
    }
    return std::make_unique<PixEngine>(std::move(screen));
}

}  // namespace pxengine
