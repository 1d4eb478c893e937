// Feeds arbitrary bytes as the settings file to the store that reads it: a
// read must end in a section (perhaps empty) or "unreadable", never crash or
// hang; what it read, written, must read back as written. (A file written by
// hand may read otherwise once written: a line without "=" read as a key is
// not kept; so the file as the store wrote it is what must hold.)
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/SettingsStoreFactory.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "settings_reader_fuzzer: %s\n", what);
        std::abort();
    }
}

// A file name this process has not used before, in a folder of its own in
// the system's temporary folder (run-settings-fuzzer.sh points that at
// memory), emptied for each input. Each read is of a file under a new name:
// Qt keeps a file's parsed settings between reads and trusts them while the
// file's size and time stamp stay the same, which a file replaced within the
// same millisecond keeps, and what an input checks is the file, not that.
class FreshFiles {
public:
    FreshFiles()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("pixhound-settings-fuzz-" + std::to_string(::getpid()))) {}

    void Clear() {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directory(m_folder);
    }

    std::filesystem::path Next() { return m_folder / (std::to_string(++m_used) + ".ini"); }

    // The section as the store reads it from a copy of `file`.
    platform::SettingsRead Read(const std::filesystem::path& file, const std::string& section) {
        const std::filesystem::path copy = Next();
        std::filesystem::copy_file(file, copy);
        return platform::CreateSettingsStore(copy.string())->Read(section);
    }

private:
    std::filesystem::path m_folder;
    unsigned long long m_used = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FreshFiles files;
    files.Clear();
    const std::filesystem::path path = files.Next();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The sections the dialog reads.
    for (const char* section : {"dialog", "keys"}) {
        const platform::SettingsRead read = files.Read(path, section);
        Require(read.outcome != platform::SettingsRead::Outcome::Missing,
                "a file that is there read as missing");
        if (read.outcome != platform::SettingsRead::Outcome::Read || read.values.empty()) {
            continue;
        }
        // Written back, read again, and that written: it reads as written.
        const auto store = platform::CreateSettingsStore(path.string());
        if (store->Write(section, read.values) != platform::SettingsWrite::Written) {
            continue;
        }
        const platform::SettingsRead written = files.Read(path, section);
        Require(written.outcome == platform::SettingsRead::Outcome::Read,
                "a file the store wrote is unreadable");
        if (store->Write(section, written.values) != platform::SettingsWrite::Written) {
            continue;
        }
        const platform::SettingsRead again = files.Read(path, section);
        Require(again.outcome == platform::SettingsRead::Outcome::Read &&
                    again.values == written.values,
                "values the store wrote read otherwise");
    }
    return 0;
}
