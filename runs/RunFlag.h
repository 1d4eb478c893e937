#pragma once

#include <atomic>
#include <cstdint>

// Set while runs are to go on; one flag for every scan and click worker.
// Its lifetime, with that of the engine driver: engine/EngineDriver.h.
extern std::atomic<bool> g_runFlag;

// Which Start a run belongs to. Stop moves the generation on, and each worker
// keeps the generation it was started in, so a worker that a Stop ended
// never goes on when a later Start sets the flag again; runs started with no
// Stop between them share a generation and go on side by side.
using RunGeneration = std::uint64_t;

// Sets the flag for a run that begins now (on the UI thread, as Start does)
// and gives the generation the run belongs to.
RunGeneration BeginRun();

// Ends every run under way (on the UI thread, as Stop and closing do): the
// generation moves on and the flag clears.
void EndRuns();

// Whether the run of `generation` is to go on: the flag is set and no Stop
// came since the run began.
bool RunGoesOn(RunGeneration generation);

// Marks the calling thread, while it lives, as the worker of the run of
// `generation`, for the parts of a run that ask ThisRunGoesOn.
class WorkerOfRun {
public:
    explicit WorkerOfRun(RunGeneration generation);
    ~WorkerOfRun();
    WorkerOfRun(const WorkerOfRun&) = delete;
    WorkerOfRun& operator=(const WorkerOfRun&) = delete;
};

// Whether the run the calling thread works for is to go on; on a thread that
// is no run's worker (a test stepping a run itself), whether the flag is set.
bool ThisRunGoesOn();
