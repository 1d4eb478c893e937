/*
 * Both waits share one spin loop, which the plain one runs with a condition that never gives up.
 */
#include "support/DelayMs.h"

#include "support/DelayCounter.h"

void DelayMs(int ms) {
    DelayMsUnless(ms, [] { return false; });
}

void DelayMsUnless(int ms, const std::function<bool()>& giveUp) {
    const double frequency = static_cast<double>(support::DelayCounter::Frequency());
    const std::int64_t start = support::DelayCounter::Read();
    double elapsedMs = 0.0;
    // The time is tested before giveUp, so a wait of 0 or less ends without asking it.
    do {
        const std::int64_t now = support::DelayCounter::Read();
        // Multiplying first keeps the sub-millisecond part of the tick count.
        elapsedMs = static_cast<double>(now - start) * 1000.0 / frequency;
    } while (static_cast<double>(ms) > elapsedMs && !giveUp());
}
