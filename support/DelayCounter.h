#pragma once

#include <cstdint>

namespace support {

// The high-resolution counter every timed wait spins on: steady_clock ticks,
// with a frequency in ticks per second.
struct DelayCounter {
    static std::int64_t Frequency();
    static std::int64_t Read();
};

// Makes the delay counter run `factor` times faster while it lives, so that
// tests of steps with multi-second waits stay quick. The waits keep their
// lengths in counter time; only the counter's pace changes.
class ScopedDelaySpeedUp {
public:
    explicit ScopedDelaySpeedUp(int factor);
    ~ScopedDelaySpeedUp();
    ScopedDelaySpeedUp(const ScopedDelaySpeedUp&) = delete;
    ScopedDelaySpeedUp& operator=(const ScopedDelaySpeedUp&) = delete;

private:
    int m_previousFactor;
};

}  // namespace support
