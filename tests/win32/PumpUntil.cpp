/*
 * Waits for a condition while dispatching the calling thread's messages, so its windows keep
 * responding.
 */
#include "tests/win32/PumpUntil.h"

#include <windows.h>

#include <chrono>
#include <thread>

namespace win32test {

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // With a timeout of zero or less the condition is never tested and the result is false.
    while (std::chrono::steady_clock::now() < deadline) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace win32test
