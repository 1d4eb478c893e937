#pragma once

#include <memory>

#include "platform/Desktop.h"

namespace platform {

// The desktop of the platform the build targets. Never null: without a
// display it gives a desktop on which every query fails.
std::unique_ptr<Desktop> CreateDesktop();

}  // namespace platform
