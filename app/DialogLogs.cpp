#include "app/ControlIds.h"
#include "app/CpixhoundDlg.h"
#include "support/LogFile.h"
#include "support/LogText.h"

using support::LogWriterMutex;

void CpixhoundDlg::AppendRunLog(std::string message) {
    std::lock_guard lock(LogWriterMutex());
    m_stampTime = support::ReadStampClock();
    m_stampText = support::FormatStamp(m_stampTime);
    PrependDlgItemText(ids::kLogBox, support::BoxLine(m_stampText, message));
    // The file line takes a fresh reading: it may be a second later than the
    // box line when the clock ticks over in between.
    m_stampTime = support::ReadStampClock();
    m_stampText = support::FormatStamp(m_stampTime);
    support::WriteLogLine(support::kRunLogFile, support::FileLine(m_stampText, message),
                          support::LogFileMode::Append);
}

void CpixhoundDlg::AppendDebugLog(std::string message) {
    std::lock_guard lock(LogWriterMutex());
    m_stampTime = support::ReadStampClock();
    m_stampText = support::FormatStamp(m_stampTime);
    support::WriteLogLine(support::kDebugLogFile, support::FileLine(m_stampText, message),
                          support::LogFileMode::Append);
}

std::int64_t CpixhoundDlg::StampTime() const {
    std::lock_guard lock(LogWriterMutex());
    return m_stampTime;
}

std::string CpixhoundDlg::StampText() const {
    std::lock_guard lock(LogWriterMutex());
    return m_stampText;
}
