#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace pxbench {

// The console report, keeping each benchmark's mean real time per iteration
// so that ratios between them can be printed after the run. With
// --benchmark_repetitions it keeps each benchmark's fastest repetition: on a
// busy machine the others mostly measure the neighbours.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // 0 for a benchmark that did not run or failed.
    double Milliseconds(const std::string& name) const;

private:
    std::map<std::string, double> m_milliseconds;
};

}  // namespace pxbench
