#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "os/ConsoleText.h"
#include "support/LogFile.h"
#include "support/LogText.h"

using support::LogWriterMutex;

namespace {

// Tells, once, that a log file loses its lines: on top of the log box,
// stamped as the line it lost, and on stderr.
void TellIfLost(CpixhoundDlg& dialog, const char* fileName, const std::error_code& lost,
                const std::string& stampText) {
    const std::optional<std::string> news = support::LostLogFileNews(fileName, lost);
    if (!news) return;
    dialog.PrependDlgItemText(ids::kLogBox, support::BoxLine(stampText, *news));
    os::WriteText(stderr, "pixhound: " + *news + "\n");
}

}  // namespace

void CpixhoundDlg::AppendRunLog(std::string message) {
    std::lock_guard lock(LogWriterMutex());
    m_stampTime = support::ReadStampClock();
    m_stampText = support::FormatStamp(m_stampTime);
    PrependDlgItemText(ids::kLogBox, support::BoxLine(m_stampText, message));
    // The file line takes a fresh reading: it may be a second later than the
    // box line when the clock ticks over in between.
    m_stampTime = support::ReadStampClock();
    m_stampText = support::FormatStamp(m_stampTime);
    TellIfLost(*this, support::kRunLogFile,
               support::WriteLogLine(support::kRunLogFile, support::FileLine(m_stampText, message),
                                     support::LogFileMode::Append),
               m_stampText);
}

void CpixhoundDlg::AppendDebugLog(std::string message) {
    std::lock_guard lock(LogWriterMutex());
    m_stampTime = support::ReadStampClock();
    m_stampText = support::FormatStamp(m_stampTime);
    TellIfLost(
        *this, support::kDebugLogFile,
        support::WriteLogLine(support::kDebugLogFile, support::FileLine(m_stampText, message),
                              support::LogFileMode::Append),
        m_stampText);
}

std::int64_t CpixhoundDlg::StampTime() const {
    std::lock_guard lock(LogWriterMutex());
    return m_stampTime;
}

std::string CpixhoundDlg::StampText() const {
    std::lock_guard lock(LogWriterMutex());
    return m_stampText;
}
