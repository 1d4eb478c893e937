/*
 * Rebuilds the target's state by replaying its record from the first line. ReadTargetRecord loads
 * the file and cuts it into lines, RecordFields splits each line into a kind and named fields, and
 * AddLine applies it to the TargetRecord. Order matters: moves and greyings refer to pictures by
 * index, so the picture lines must come before them. Malformed numbers, unknown kinds and bad
 * indices surface as TargetRecordError, and no partial record is returned.
 */
#include "tools/pixhound-target/TargetRecord.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

#include "os/Utf8Path.h"

namespace pxtarget {
namespace {

// A record line's fields. "file" is the last field and takes the rest of the
// line, blanks included.
class RecordFields {
public:
    // The file field is cut off first because its path may hold blanks or equals signs that the
    // word loop would split. The first " file=" counts, so the same text inside the path does no
    // harm.
    explicit RecordFields(const std::string& line) {
        static const std::string kFileField = " file=";
        const std::size_t fileAt = line.find(kFileField);
        if (fileAt != std::string::npos) {
            m_fields["file"] = line.substr(fileAt + kFileField.size());
        }
        // Without a file field fileAt is npos, and substr then yields the whole line.
        std::istringstream words(line.substr(0, fileAt));
        words >> m_kind;
        std::string word;
        while (words >> word) {
            const std::size_t equals = word.find('=');
            // A word without an equals sign becomes a key with empty text, which the number
            // readers refuse later.
            m_fields[word.substr(0, equals)] =
                equals == std::string::npos ? std::string() : word.substr(equals + 1);
        }
    }

    const std::string& Kind() const { return m_kind; }
    std::string Text(const char* key) const {
        const auto found = m_fields.find(key);
        // A missing field reads as empty text, so Number and Point throw for it, while a Text
        // caller has to cope with the empty string.
        return found == m_fields.end() ? std::string() : found->second;
    }
    int Number(const char* key) const { return ToNumber<int>(Text(key), key); }
    std::uint32_t UnsignedNumber(const char* key) const {
        return ToNumber<std::uint32_t>(Text(key), key);
    }
    // A field written "X,Y".
    std::pair<int, int> Point(const char* key) const {
        const std::string text = Text(key);
        const std::size_t comma = text.find(',');
        if (comma == std::string::npos) {
            throw NotANumber(key);
        }
        return {ToNumber<int>(text.substr(0, comma), key),
                ToNumber<int>(text.substr(comma + 1), key)};
    }

private:
    static TargetRecordError NotANumber(const char* key) {
        return TargetRecordError("record field " + std::string(key) + " is not what it should be");
    }
    template <typename Value>
    static Value ToNumber(const std::string& text, const char* key) {
        Value value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // The whole text must be used up: "12a" stops before the end and is refused, as is a
        // number out of Value's range.
        if (text.empty() || error != std::errc() || stop != end) {
            throw NotANumber(key);
        }
        return value;
    }

    std::string m_kind;
    std::map<std::string, std::string, std::less<>> m_fields;
};

void AddLine(const RecordFields& fields, TargetRecord& record) {
    if (fields.Kind() == "picture") {
        // The line's own index field is not read. A picture's index is its place in this vector,
        // which holds because TargetScene writes the picture lines in ascending order from 0.
        record.pictures.push_back({fields.Number("x"), fields.Number("y"), fields.Number("width"),
                                   fields.Number("height"), fields.Text("file")});
    } else if (fields.Kind() == "shown") {
        record.window = fields.UnsignedNumber("window");
        std::tie(record.screenX, record.screenY) = fields.Point("screen");
        record.widthPx = fields.Number("width");
        record.heightPx = fields.Number("height");
    } else if (fields.Kind() == "click") {
        TargetRecord::Click click;
        click.ms = fields.Number("ms");
        click.serverTime = fields.UnsignedNumber("time");
        click.left = fields.Text("button") == "left";
        std::tie(click.windowX, click.windowY) = fields.Point("window");
        std::tie(click.screenX, click.screenY) = fields.Point("screen");
        // Only the word "none" means that no picture was hit. A click line without the field goes
        // on to Number and throws.
        if (fields.Text("picture") != "none") {
            click.picture = fields.Number("picture");
        }
        record.clicks.push_back(click);
    } else if (fields.Kind() == "moved") {
        // A negative index turns into a huge unsigned value in the cast, so the single bounds
        // check below refuses it too.
        const TargetRecord::Move move{static_cast<std::size_t>(fields.Number("index")),
                                      fields.Number("x"), fields.Number("y")};
        if (move.index >= record.pictures.size()) {
            throw TargetRecordError("the record moves a picture it never showed");
        }
        record.pictures[move.index].x = move.x;
        record.pictures[move.index].y = move.y;
        record.moves.push_back(move);
    } else if (fields.Kind() == "greyed") {
        // The scene writes a click before the greying it causes, so that click is already counted.
        // If the very first click greys the picture, clicksBefore is 1 and clicks[1] is the first
        // to meet the greyed look.
        const TargetRecord::Greying greying{static_cast<std::size_t>(fields.Number("index")),
                                            record.clicks.size()};
        if (greying.index >= record.pictures.size()) {
            throw TargetRecordError("the record greys a picture it never showed");
        }
        record.greyed = greying;
    } else {
        // An empty line has an empty kind and ends up here as well.
        throw TargetRecordError("the record has a line of unknown kind: " + fields.Kind());
    }
}

}  // namespace

TargetRecord ReadTargetRecord(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as written, without newline translation on Windows.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw TargetRecordError("cannot read the target's record " + os::Utf8FromPath(file));
    }
    const std::string text(std::istreambuf_iterator<char>(stream), {});
    TargetRecord record;
    std::size_t lineStart = 0;
    // Only text that ends in a newline is handed on. With "a\nb" the loop takes "a", finds no
    // further newline and leaves "b" out, since the target may still be writing it.
    for (std::size_t lineEnd = text.find('\n'); lineEnd != std::string::npos;
         lineEnd = text.find('\n', lineStart)) {
        AddLine(RecordFields(text.substr(lineStart, lineEnd - lineStart)), record);
        lineStart = lineEnd + 1;
    }
    return record;
}

}  // namespace pxtarget
