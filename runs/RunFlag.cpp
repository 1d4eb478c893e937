#include "runs/RunFlag.h"

#include <optional>

std::atomic<bool> g_runFlag{false};

namespace {

std::atomic<RunGeneration> g_runGeneration{0};
thread_local std::optional<RunGeneration> t_workerOf;

}  // namespace

RunGeneration BeginRun() {
    g_runFlag = true;
    return g_runGeneration.load();
}

void EndRuns() {
    g_runGeneration.fetch_add(1);
    g_runFlag = false;
}

// The flag is read before the generation: a worker that sees the flag a
// later Start set also sees the Stop before it.
bool RunGoesOn(RunGeneration generation) {
    return g_runFlag.load() && g_runGeneration.load() == generation;
}

WorkerOfRun::WorkerOfRun(RunGeneration generation) {
    t_workerOf = generation;
}

WorkerOfRun::~WorkerOfRun() {
    t_workerOf.reset();
}

bool ThisRunGoesOn() {
    return t_workerOf ? RunGoesOn(*t_workerOf) : g_runFlag.load();
}
