#pragma once

#include <map>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

// Settings kept in memory, as a file that is missing, read, unreadable or
// unwritable or locked, whichever the test makes it. Counts the reads and writes.
class FakeSettingsStore : public SettingsStore {
public:
    // The file as it is now: missing until something is written or set.
    SettingsRead::Outcome outcome = SettingsRead::Outcome::Missing;
    std::map<std::string, SettingsValues> sections;
    // Writes fail and change nothing.
    bool unwritable = false;
    // Writes find the file locked and change nothing.
    bool locked = false;
    int reads = 0;
    int writes = 0;

    std::string FileName() const override { return "/home/u/.config/pixhound/pixhound.ini"; }
    SettingsRead Read(const std::string& section) override;
    SettingsWrite Write(const std::string& section, const SettingsValues& values) override;
};

}  // namespace platform
