#include "tools/pixhound-drive/LogMessages.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

#include <algorithm>

#include "tools/pixhound-drive/DriveError.h"

namespace drive {
namespace {

// "[YYYY-MM-DD hh:mm:ss]  ": the stamp and the two blanks before a message.
constexpr qsizetype kStampLength = 19;
constexpr qsizetype kPrefixLength = kStampLength + 4;

QString DecodeGbk(const QByteArray& bytes, const std::filesystem::path& file) {
    QStringDecoder decoder("GBK");
    if (!decoder.isValid()) {
        throw DriveError("this Qt cannot decode GBK, the log files' encoding");
    }
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw DriveError(file.string() + " is not GBK text");
    }
    return text;
}

}  // namespace

std::vector<std::string> ReadLogMessages(const std::filesystem::path& file) {
    QFile log(QString::fromStdString(file.string()));
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString text = DecodeGbk(log.readAll(), file);
    std::vector<std::string> messages;
    // A line being written has no line end yet; it is read next time.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (qsizetype index = 0; index + 1 < lines.size(); ++index) {
        const QString& line = lines[index];
        if (!line.startsWith('[') || line.mid(kStampLength + 1, 3) != QStringLiteral("]  ")) {
            throw DriveError(file.string() +
                             " has a line that is not a log line: " + line.toStdString());
        }
        messages.push_back(line.mid(kPrefixLength).toStdString());
    }
    return messages;
}

std::size_t CountStartingWith(const std::vector<std::string>& messages, std::string_view prefix) {
    return static_cast<std::size_t>(std::ranges::count_if(
        messages, [&](const std::string& message) { return message.starts_with(prefix); }));
}

}  // namespace drive
