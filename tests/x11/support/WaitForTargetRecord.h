#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "tools/pixhound-target/TargetRecord.h"

namespace x11test {

// pixhound-target's record once `done` holds for it or the timeout has
// passed, whichever comes first; empty while the target has not made the
// file yet.
pxtarget::TargetRecord WaitForTargetRecord(
    const std::filesystem::path& file,
    const std::function<bool(const pxtarget::TargetRecord&)>& done,
    std::chrono::milliseconds timeout);

}  // namespace x11test
