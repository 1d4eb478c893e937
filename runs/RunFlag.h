#pragma once

#include <atomic>

// Set while runs are to go on; one flag for every scan and click worker.
// Set and cleared on the UI thread, read by the workers between passes.
extern std::atomic<bool> g_runFlag;
