#pragma once

// Spins until `ms` milliseconds have passed on the delay counter. Never sleeps
// or yields: a wait on the UI thread freezes the dialog for its whole length,
// which binding and calibration rely on. 0 and negative values return at once.
void DelayMs(int ms);
