#pragma once

#include <functional>

// Spins until `ms` milliseconds have passed on the delay counter. 0 and
// negative values return at once.
// Deliberate: it never sleeps or yields, so a wait on the UI thread freezes
// the dialog for its whole length (binding, calibration): the user cannot
// press another button while the pointer is being read.
void DelayMs(int ms);

// The same wait, given up as soon as `giveUp` says so; it is asked at every
// turn of the spin.
void DelayMsUnless(int ms, const std::function<bool()>& giveUp);
