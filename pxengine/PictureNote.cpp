/*
 * Turns a picture's note into text and back, and decides whether a note found on disk belongs to
 * the picture at hand. Reading goes from a size-limited file read through the line parser to a
 * comparison with a note freshly computed from the picture's pixels. Writing formats the same
 * three values so that the parser accepts them again, which means the two sides must change
 * together. Parse problems are worded here and travel up in the reading's result.
 */
#include "pxengine/PictureNote.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "os/OpenFile.h"
#include "pxengine/MatchRule.h"
#include "pxengine/WholeFile.h"

namespace pxengine {

namespace {

// A note is a few short lines; a file larger than this is something else.
constexpr std::size_t kMaxNoteBytes = 64 * 1024;

// Entry i is what eight shifts of the bit-reversed CRC-32 make of the byte i, so that a byte later
// costs one lookup. For 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> CrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = CrcTable();

// Strips spaces and tabs only, and returns a view into the caller's text, not a copy.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The whole of `text` as a number, nothing before or after it; `format` is
// the integer's base or the floating-point number's form.
template <class Number, class... Format>
bool WholeNumber(std::string_view text, Number& value, Format... format) {
    // from_chars stops quietly at the first character it cannot use, so "40px" would pass as 40
    // without the test of `end`. A number too large for the type comes back as a failure.
    const auto [end, failure] =
        std::from_chars(text.data(), text.data() + text.size(), value, format...);
    return failure == std::errc() && end == text.data() + text.size();
}

std::optional<double> ParseSimilarity(std::string_view text) {
    // Digits with at most one point: no sign, exponent or "nan".
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos ||
        text.find('.') != text.rfind('.')) {
        return std::nullopt;
    }
    double value = 0;
    // A lone "." gets past the character test above and is refused here, as it holds no digit.
    if (!WholeNumber(text, value) || !IsValidSimilarity(value)) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first 'x', so "40 x 16 x 2" fails on its second half. The width may already be
// written to `note` when this returns false; the caller then drops the note.
bool ParseSize(std::string_view text, PictureNote& note) {
    const auto cross = text.find('x');
    return cross != std::string_view::npos &&
           WholeNumber(Trimmed(text.substr(0, cross)), note.widthPx) &&
           WholeNumber(Trimmed(text.substr(cross + 1)), note.heightPx) && note.widthPx > 0 &&
           note.heightPx > 0;
}

// Exactly eight hex digits always fit 32 bits, so the conversion cannot overflow.
bool ParseChecksum(std::string_view text, PictureNote& note) {
    return text.size() == 8 && text.find_first_not_of("0123456789abcdefABCDEF") == text.npos &&
           WholeNumber(text, note.checksum, 16);
}

std::string ChecksumText(std::uint32_t checksum) {
    // Eight digits and the terminator. The zero padding matters, since ParseChecksum refuses
    // anything shorter: 0x1A2B becomes "00001A2B".
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(checksum));
    return text;
}

std::string SizeText(int widthPx, int heightPx) {
    return std::to_string(widthPx) + " x " + std::to_string(heightPx);
}

// Leaves the similarity at its default, so a caller can still search with the reading it gets.
NoteReading Unusable(NoteStatus status, std::string problem) {
    NoteReading reading;
    reading.status = status;
    reading.problem = std::move(problem);
    return reading;
}

}  // namespace

std::uint32_t PictureChecksum(const Image& picture) {
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto add = [&crc](std::uint32_t byte) {
        // The mask keeps the low byte alone, which is why whole shifted pixels can be passed in
        // below.
        crc = kCrcTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    };
    for (const std::uint32_t pixel : picture.pixels) {
        add(pixel);
        add(pixel >> 8);
        add(pixel >> 16);
        // Alpha counts only as zero or not: 1 and 255 give the same checksum.
        if (picture.hasAlpha) {
            add(pixel >> 24 == 0 ? 0 : 255);
        }
    }
    return ~crc;
}

PictureNote NoteFor(const Image& picture, double similarity) {
    return {picture.width, picture.height, PictureChecksum(picture), similarity};
}

std::string PictureNotePath(std::string_view picturePath) {
    return std::string(picturePath) + ".txt";
}

std::string PictureNoteText(const PictureNote& note, const std::vector<std::string>& comments) {
    std::string text;
    for (const std::string& comment : comments) {
        // A comment must be a single line, as text after a line break in it would lack the '#' and
        // be parsed as a line of the note.
        text += "# " + comment + "\n";
    }
    // Asks for the shortest decimal that reads back as the same double, 0.96 and not 0.95999. The
    // fixed form is needed because ParseSimilarity refuses exponents.
    std::array<char, 32> similarity{};
    const auto end = std::to_chars(similarity.data(), similarity.data() + similarity.size(),
                                   note.similarity, std::chars_format::fixed)
                         .ptr;
    text += "size = " + SizeText(note.widthPx, note.heightPx) + "\n";
    text += "checksum = " + ChecksumText(note.checksum) + "\n";
    text += "similarity = " + std::string(similarity.data(), end) + "\n";
    return text;
}

std::optional<PictureNote> ParsePictureNote(std::string_view text, std::string& problem) {
    // Looked for first, so that text saved as UTF-16 is named as such and not reported as some odd
    // line.
    if (text.find('\0') != std::string_view::npos) {
        problem = "not UTF-8 text (saved as UTF-16?)";
        return std::nullopt;
    }
    // Left in place, the mark would become part of the first line's name or hide its '#'.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    PictureNote note;
    bool size = false;
    bool checksum = false;
    bool similarity = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        // The last line may lack a line end. Adding 1 to npos would wrap to 0, remove nothing and
        // loop forever.
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        line = Trimmed(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string at = "line " + std::to_string(lineNumber) + ": ";
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            problem = at + "not a \"name = value\" line";
            return std::nullopt;
        }
        const std::string_view name = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // One lookup serves two checks: null means an unknown name, and a flag already set means a
        // repeated one.
        bool* seen = name == "size"         ? &size
                     : name == "checksum"   ? &checksum
                     : name == "similarity" ? &similarity
                                            : nullptr;
        if (seen == nullptr) {
            problem = at + "no such name: \"" + std::string(name) + "\"";
            return std::nullopt;
        }
        if (*seen) {
            problem = at + std::string(name) + " given twice";
            return std::nullopt;
        }
        *seen = true;
        std::optional<double> share;
        // The last branch can only be "similarity", as other names were turned away above. Size
        // and checksum go straight into `note`, while the similarity passes through `share`.
        const bool valid = name == "size"       ? ParseSize(value, note)
                           : name == "checksum" ? ParseChecksum(value, note)
                                                : (share = ParseSimilarity(value)).has_value();
        if (!valid) {
            const char* wants = name == "size"       ? "a width and a height, \"40 x 16\""
                                : name == "checksum" ? "8 hex digits"
                                                     : "a number in (0, 1]";
            problem =
                at + std::string(name) + " wants " + wants + ", not \"" + std::string(value) + "\"";
            return std::nullopt;
        }
        if (share) {
            note.similarity = *share;
        }
    }
    // Names the first line missing in this order; a text of comments alone gives "no size line".
    const char* missing = !size ? "size" : !checksum ? "checksum" : !similarity ? "similarity" : "";
    if (*missing != '\0') {
        problem = std::string("no ") + missing + " line";
        return std::nullopt;
    }
    return note;
}

NoteReading ReadPictureNote(std::string_view notePath, const Image& picture) {
    std::error_code failure;
    const os::File file = os::OpenFile(notePath, os::FileMode::Read, failure);
    if (!file) {
        // A missing file is the ordinary case and gives the default reading, status None without a
        // problem; other failures to open are reported.
        return failure == std::errc::no_such_file_or_directory
                   ? NoteReading{}
                   : Unusable(NoteStatus::Unreadable, "cannot open it: " + failure.message());
    }
    // One byte beyond the limit is asked for, so a file of exactly 65536 bytes passes and a larger
    // one shows itself without being read whole.
    std::string text(kMaxNoteBytes + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    // A short read can mean the end of the file or an error; only ferror tells them apart.
    if (std::ferror(file.get()) != 0) {
        return Unusable(NoteStatus::Unreadable, "cannot read it");
    }
    if (text.size() > kMaxNoteBytes) {
        return Unusable(NoteStatus::Unreadable, "too large for a note");
    }
    std::string problem;
    const std::optional<PictureNote> note = ParsePictureNote(text, problem);
    if (!note) {
        return Unusable(NoteStatus::Unreadable, problem);
    }
    // Takes over the note's own similarity so that the comparison can differ only in size or
    // checksum.
    const PictureNote own = NoteFor(picture, note->similarity);
    if (*note != own) {
        return Unusable(NoteStatus::Stale,
                        "written for another picture (" + SizeText(note->widthPx, note->heightPx) +
                            ", checksum " + ChecksumText(note->checksum) + "), not this one (" +
                            SizeText(own.widthPx, own.heightPx) + ", checksum " +
                            ChecksumText(own.checksum) + ")");
    }
    NoteReading reading;
    reading.status = NoteStatus::Usable;
    reading.similarity = note->similarity;
    return reading;
}

bool WritePictureNote(const std::string& notePath, const PictureNote& note,
                      const std::vector<std::string>& comments, std::string& error) {
    return WriteFileWhole(notePath, PictureNoteText(note, comments), error);
}

}  // namespace pxengine
