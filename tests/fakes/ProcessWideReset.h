#pragma once

// The process-wide driver and run flag (engine/EngineDriver.h) as a fresh
// process has them, empty and clear, when a fixture begins and again when it
// ends. A fixture declares it before its dialog, so that it ends after the
// dialog and every worker of it; each test then starts with no engine left
// over from the one before and no run that a worker of its own would take
// for started.
class ProcessWideReset {
public:
    ProcessWideReset();
    ~ProcessWideReset();
    ProcessWideReset(const ProcessWideReset&) = delete;
    ProcessWideReset& operator=(const ProcessWideReset&) = delete;
};
