#pragma once

#include <atomic>

// Set while runs are to go on; one flag for every scan and click worker.
// Its lifetime, with that of the engine driver: engine/EngineDriver.h.
extern std::atomic<bool> g_runFlag;
