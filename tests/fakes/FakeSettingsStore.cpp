/*
 * Answers reads and writes from a map of sections, as the outcome and switches dictate.
 */
#include "tests/fakes/FakeSettingsStore.h"

namespace platform {

SettingsRead FakeSettingsStore::Read(const std::string& section) {
    ++reads;
    SettingsRead read;
    read.outcome = outcome;
    // An unknown section still reports Read, just with no values filled in.
    if (outcome == SettingsRead::Outcome::Read && sections.contains(section)) {
        read.values = sections.at(section);
    }
    return read;
}

SettingsWrite FakeSettingsStore::Write(const std::string& section, const SettingsValues& values) {
    ++writes;
    // Tested first, so Failed wins when both switches are set.
    if (unwritable) return SettingsWrite::Failed;
    if (locked) return SettingsWrite::Locked;
    sections[section] = values;
    outcome = SettingsRead::Outcome::Read;
    return SettingsWrite::Written;
}

}  // namespace platform
