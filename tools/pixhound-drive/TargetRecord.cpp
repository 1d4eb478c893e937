/*
 * Parses the target's text record into a TargetRecord. ReadTargetRecord splits the file into
 * lines, RecordFields breaks each into a kind and key=value fields, and AddLine applies it to the
 * record being built. Lines have to be applied in file order, because a move names its picture by
 * the index that picture got when its own line was read.
 */
#include "tools/pixhound-drive/TargetRecord.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include "tools/pixhound-drive/DriveError.h"

namespace drive {
namespace {

// A record line's fields. "file" is the last field and takes the rest of the
// line, blanks included.
class RecordFields {
public:
    explicit RecordFields(const QString& line) {
        const qsizetype fileAt = line.indexOf(QStringLiteral(" file="));
        const QString head = fileAt < 0 ? line : line.left(fileAt);
        if (fileAt >= 0) {
            // 6 is the length of " file=", with its leading blank.
            m_fields.insert(QStringLiteral("file"), line.mid(fileAt + 6));
        }
        const QStringList words = head.split(' ', Qt::SkipEmptyParts);
        // value(0) is empty for a blank line, which AddLine then rejects as an unknown kind.
        m_kind = words.value(0);
        for (qsizetype index = 1; index < words.size(); ++index) {
            const qsizetype equals = words[index].indexOf('=');
            m_fields.insert(words[index].left(equals), words[index].mid(equals + 1));
        }
    }

    const QString& Kind() const { return m_kind; }
    // A missing key gives an empty string, which the number readers turn into a DriveError because
    // it does not parse.
    QString Text(const char* key) const { return m_fields.value(QString::fromLatin1(key)); }
    int Number(const char* key) const { return ToNumber(Text(key), key); }
    std::uint32_t UnsignedNumber(const char* key) const {
        bool ok = false;
        const std::uint32_t value = Text(key).toUInt(&ok);
        if (!ok) {
            throw NotANumber(key);
        }
        return value;
    }
    // A field written "X,Y".
    std::pair<int, int> Point(const char* key) const {
        // "12,40" gives 12 and 40; one part or three throws.
        const QStringList parts = Text(key).split(',');
        if (parts.size() != 2) {
            throw NotANumber(key);
        }
        return {ToNumber(parts[0], key), ToNumber(parts[1], key)};
    }

private:
    static DriveError NotANumber(const char* key) {
        return DriveError("record field " + std::string(key) + " is not what it should be");
    }
    static int ToNumber(const QString& text, const char* key) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok) {
            throw NotANumber(key);
        }
        return value;
    }

    QString m_kind;
    QHash<QString, QString> m_fields;
};

void AddLine(const RecordFields& fields, TargetRecord& record) {
    if (fields.Kind() == "picture") {
        record.pictures.push_back({{fields.Number("x"), fields.Number("y"), fields.Number("width"),
                                    fields.Number("height")},
                                   fields.Text("file").toStdString()});
    } else if (fields.Kind() == "shown") {
        record.window = fields.UnsignedNumber("window");
        record.widthPx = fields.Number("width");
        record.heightPx = fields.Number("height");
    } else if (fields.Kind() == "click") {
        // Here "window" holds the click's coordinates; in a "shown" line the same key holds the
        // window's number.
        const auto [x, y] = fields.Point("window");
        const QString picture = fields.Text("picture");
        record.clicks.push_back(
            {fields.UnsignedNumber("time"), fields.Text("button") == "left", x, y,
             picture == "none" ? std::nullopt : std::optional<int>(fields.Number("picture"))});
    } else if (fields.Kind() == "moved") {
        // A negative index becomes a huge unsigned one, so the single check below rejects it too.
        const auto index = static_cast<std::size_t>(fields.Number("index"));
        if (index >= record.pictures.size()) {
            throw DriveError("the record moves a picture it never showed");
        }
        // moveTo changes the position and keeps the size.
        record.pictures[index].place.moveTo(fields.Number("x"), fields.Number("y"));
    } else {
        throw DriveError("the record has a line of unknown kind: " + fields.Kind().toStdString());
    }
}

}  // namespace

TargetRecord ReadTargetRecord(const std::filesystem::path& file) {
    QFile stream(QString::fromStdString(file.string()));
    if (!stream.open(QIODevice::ReadOnly)) {
        throw DriveError("cannot read the target's record " + file.string());
    }
    const QStringList lines = QString::fromUtf8(stream.readAll()).split('\n');
    TargetRecord record;
    // The last piece has no newline after it, so it is either empty or a line still being written.
    // "a\nb\ncli" splits into three pieces, of which two are read; an empty file gives an empty
    // record.
    for (qsizetype index = 0; index + 1 < lines.size(); ++index) {
        AddLine(RecordFields(lines[index]), record);
    }
    return record;
}

}  // namespace drive
