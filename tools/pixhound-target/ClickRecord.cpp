#include "tools/pixhound-target/ClickRecord.h"

#include <QFile>

std::unique_ptr<ClickRecord> ClickRecord::Open(const QString& file) {
    if (file.isEmpty()) {
        return std::make_unique<ClickRecord>(stdout, false);
    }
    std::FILE* stream = std::fopen(QFile::encodeName(file).constData(), "w");
    if (stream == nullptr) {
        return nullptr;
    }
    return std::make_unique<ClickRecord>(stream, true);
}

ClickRecord::ClickRecord(std::FILE* stream, bool owned) : m_stream(stream, CloseIfOwned{owned}) {}

void ClickRecord::WriteLine(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), m_stream.get());
    std::fflush(m_stream.get());
}
