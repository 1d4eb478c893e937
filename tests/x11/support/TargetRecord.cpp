/*
 * Parses a record file of lines such as "kind key=value key=value" and waits for lines of one kind
 * to appear. WaitForRecordLines reads the whole file anew on each round, so no read position is
 * kept between rounds. A file that cannot be opened reads as one without lines.
 */
#include "tests/x11/support/TargetRecord.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

namespace x11test {

// A missing key gives -1, which looks the same as a recorded -1. A value that does not start with
// a number makes stoi throw.
int RecordLine::Number(const std::string& key) const {
    auto found = fields.find(key);
    return found == fields.end() ? -1 : std::stoi(found->second);
}

std::pair<int, int> RecordLine::Point(const std::string& key) const {
    auto found = fields.find(key);
    if (found == fields.end()) {
        return {-1, -1};
    }
    const std::size_t comma = found->second.find(',');
    return {std::stoi(found->second.substr(0, comma)), std::stoi(found->second.substr(comma + 1))};
}

std::vector<RecordLine> ReadRecord(const std::filesystem::path& file) {
    std::vector<RecordLine> lines;
    std::ifstream stream(file);
    std::string text;
    // A line still being written has no newline yet; it is read next time.
    while (std::getline(stream, text) && !stream.eof()) {
        std::istringstream words(text);
        RecordLine line;
        words >> line.kind;
        std::string word;
        while (words >> word) {
            // Splits at the first '=', so a value may contain more of them, but no spaces. A key
            // repeated in the line keeps its last value.
            const std::size_t equals = word.find('=');
            line.fields[word.substr(0, equals)] =
                equals == std::string::npos ? "" : word.substr(equals + 1);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<RecordLine> WaitForRecordLines(const std::filesystem::path& file,
                                           const std::string& kind, std::size_t count,
                                           std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<RecordLine> matching;
    while (true) {
        matching.clear();
        std::ranges::copy_if(ReadRecord(file), std::back_inserter(matching),
                             [&](const RecordLine& line) { return line.kind == kind; });
        // The file is read before the deadline is checked, so even a zero timeout gets one look.
        // After a timeout the result may be shorter than `count`; the caller has to check.
        if (matching.size() >= count || std::chrono::steady_clock::now() >= deadline) {
            return matching;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace x11test
