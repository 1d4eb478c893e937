#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace x11test {

// One line of pixhound-target's record: its kind (the first word) and its
// key=value fields.
struct RecordLine {
    std::string kind;
    std::map<std::string, std::string> fields;

    int Number(const std::string& key) const;
    // A field written as "X,Y".
    std::pair<int, int> Point(const std::string& key) const;
};

std::vector<RecordLine> ReadRecord(const std::filesystem::path& file);

// The lines of one kind, once there are at least `count` of them or the
// timeout has passed.
std::vector<RecordLine> WaitForRecordLines(const std::filesystem::path& file,
                                           const std::string& kind, std::size_t count,
                                           std::chrono::milliseconds timeout);

}  // namespace x11test
