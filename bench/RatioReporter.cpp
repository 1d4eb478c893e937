/*
 * Notes the time of each usable run, in milliseconds and under its full benchmark name, while the
 * console report goes on as usual, so that Milliseconds can be asked once the runs are over.
 */
#include "bench/RatioReporter.h"

#include <algorithm>

namespace pxbench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
            // The adjusted time is in the run's own unit: 2500 us becomes 2500 * 1e3 / 1e6 = 2.5
            // ms.
            const double milliseconds =
                run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto [kept, added] = m_milliseconds.emplace(run.benchmark_name(), milliseconds);
            if (!added) {
                kept->second = std::min(kept->second, milliseconds);
            }
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::Milliseconds(const std::string& name) const {
    const auto found = m_milliseconds.find(name);
    return found == m_milliseconds.end() ? 0.0 : found->second;
}

}  // namespace pxbench
