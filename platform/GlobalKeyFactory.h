#pragma once

#include <memory>

#include "platform/GlobalKey.h"

namespace platform {

// The global key of the platform the build targets. Never null: without a
// display it gives one that can take no key.
std::unique_ptr<GlobalKey> CreateGlobalKey();

}  // namespace platform
