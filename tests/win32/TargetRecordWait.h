#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "tools/pixhound-target/TargetRecord.h"

namespace win32test {

// pixhound-target's record once `done` holds for it, serving the test's own
// windows meanwhile; nullopt after the time-out.
std::optional<pxtarget::TargetRecord> WaitForRecord(
    const std::filesystem::path& file,
    const std::function<bool(const pxtarget::TargetRecord&)>& done);

}  // namespace win32test
