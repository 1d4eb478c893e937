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

// The file of this process, in the system's temporary folder.
const std::filesystem::path& FilePath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("pixhound-settings-fuzz-" + std::to_string(::getpid()) + ".ini");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(FilePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The sections the dialog reads.
    for (const char* section : {"dialog", "keys"}) {
        const auto store = platform::CreateSettingsStore(FilePath().string());
        const platform::SettingsRead read = store->Read(section);
        Require(read.outcome != platform::SettingsRead::Outcome::Missing,
                "a file that is there read as missing");
        if (read.outcome != platform::SettingsRead::Outcome::Read || read.values.empty()) {
            continue;
        }
        // Written back, read again, and that written: it reads as written.
        if (!store->Write(section, read.values)) continue;
        const platform::SettingsRead written =
            platform::CreateSettingsStore(FilePath().string())->Read(section);
        Require(written.outcome == platform::SettingsRead::Outcome::Read,
                "a file the store wrote is unreadable");
        if (!store->Write(section, written.values)) continue;
        const platform::SettingsRead again =
            platform::CreateSettingsStore(FilePath().string())->Read(section);
        Require(again.outcome == platform::SettingsRead::Outcome::Read &&
                    again.values == written.values,
                "values the store wrote read otherwise");
    }
    return 0;
}
