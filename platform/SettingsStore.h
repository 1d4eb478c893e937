#pragma once

#include <map>
#include <string>

namespace platform {

// One section of the settings file as plain text: key to value, both UTF-8.
using SettingsValues = std::map<std::string, std::string>;

// What reading a section found.
struct SettingsRead {
    enum class Outcome {
        // There is no settings file: nothing was ever saved.
        Missing,
        // The file was read; `values` holds the section (empty when the file
        // has no such section).
        Read,
        // The file is there but could not be opened or is not in the file's
        // format; `values` is empty.
        Unreadable,
    };
    Outcome outcome = Outcome::Missing;
    SettingsValues values;
};

// What writing a section did.
enum class SettingsWrite {
    Written,
    // The file or its folder could not be made or replaced; the old file is
    // unchanged.
    Failed,
    // Another writer held the file's lock for longer than the store waits (a
    // second or two), as a lock left by another user's program, or a folder
    // in the lock's place, always does; nothing was written.
    Locked,
};

// The file that keeps settings from one session to the next. Every value is
// text; what a key means is the caller's business.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The file's name as the user would look for it, for log lines.
    virtual std::string FileName() const = 0;
    virtual SettingsRead Read(const std::string& section) = 0;
    // Replaces the section with `values` and keeps the file's other sections.
    // The file is replaced whole (a new file, then a rename), so a failure or
    // a crash midway leaves the old file as it was. It never waits long, so
    // a dialog that saves as it closes always closes.
    virtual SettingsWrite Write(const std::string& section, const SettingsValues& values) = 0;
};

}  // namespace platform
