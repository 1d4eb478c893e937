/*
 * Sends record lines to a C stream whose deleter carries a flag telling whether to close it.
 */
#include "tools/pixhound-target/ClickRecord.h"

#include "os/OpenFile.h"

std::unique_ptr<ClickRecord> ClickRecord::Open(const std::string& utf8File) {
    if (utf8File.empty()) {
        return std::make_unique<ClickRecord>(stdout, false);
    }
    std::error_code error;
    os::File file = os::OpenFile(utf8File, os::FileMode::Truncate, error);
    if (!file) {
        return nullptr;
    }
    // The record takes over the opened stream and closes it when destroyed, whereas stdout above
    // is passed as not owned and stays open.
    return std::make_unique<ClickRecord>(file.release(), true);
}

ClickRecord::ClickRecord(std::FILE* stream, bool owned) : m_stream(stream, CloseIfOwned{owned}) {}

void ClickRecord::WriteLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), m_stream.get());
    std::fputc('\n', m_stream.get());
    std::fflush(m_stream.get());
}
