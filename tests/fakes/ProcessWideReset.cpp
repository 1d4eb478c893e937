/*
 * Runs one reset at both ends of a fixture's life, releasing the engine before clearing the run
 * flag.
 */
#include "tests/fakes/ProcessWideReset.h"

#include "engine/EngineDriver.h"
#include "runs/RunFlag.h"

namespace {

void Reset() {
    g_engine.ReleaseDispatch();
    g_runFlag = false;
}

}  // namespace

ProcessWideReset::ProcessWideReset() {
    Reset();
}

ProcessWideReset::~ProcessWideReset() {
    Reset();
}
