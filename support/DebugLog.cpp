/*
 * Restarts the debug log with a single line, reading the clock and writing under one hold of the
 * writers' lock.
 */
#include "support/DebugLog.h"

#include "support/LogFile.h"
#include "support/LogText.h"

void ResetDebugLog(const std::string& message) {
    std::lock_guard lock(support::LogWriterMutex());
    const std::string stamp = support::FormatStamp(support::ReadStampClock());
    support::WriteLogLine(support::kDebugLogFile, support::FileLine(stamp, message),
                          support::LogFileMode::Truncate);
}
