#pragma once

#include <memory>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

// Where the user's settings live on the platform the build targets, as UTF-8
// text; empty when the system names no such place.
std::string DefaultSettingsFile();

// The settings kept in `file` (UTF-8), in the platform's own ini form. Its
// folder is made when the file is first written.
std::unique_ptr<SettingsStore> CreateSettingsStore(const std::string& file);

}  // namespace platform
