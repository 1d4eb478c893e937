#pragma once

#include <functional>

namespace win32test {

// Serves this thread's windows until the condition holds; false on time-out.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 20000);

}  // namespace win32test
