/*
 * Speeds up waits by dividing the reported frequency while the ticks run on unchanged: with a
 * factor of 100, a 1000 ms wait ends after 10 ms.
 */
#include "support/DelayCounter.h"

#include <atomic>
#include <chrono>

namespace support {
namespace {

std::atomic<int> g_speedFactor{1};

}  // namespace

std::int64_t DelayCounter::Frequency() {
    using Period = std::chrono::steady_clock::period;
    return Period::den / Period::num / g_speedFactor.load(std::memory_order_relaxed);
}

std::int64_t DelayCounter::Read() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// A factor of 0 or less becomes 1, since Frequency divides by it.
ScopedDelaySpeedUp::ScopedDelaySpeedUp(int factor)
    : m_previousFactor(g_speedFactor.exchange(factor > 0 ? factor : 1)) {}

ScopedDelaySpeedUp::~ScopedDelaySpeedUp() {
    g_speedFactor.store(m_previousFactor);
}

}  // namespace support
