// Feeds arbitrary bytes as the settings file to the store that reads it: a
// read must end in a section (perhaps empty) or "unreadable", never crash or
// hang; what it read, written, must read back as written. (A file written by
// hand may read otherwise once written: a line without "=" read as a key is
// not kept; so the file as the store wrote it is what must hold.)
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/SettingsStoreFactory.h"

namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "settings_reader_fuzzer: %s\n", what);
        std::abort();
    }
}

// File names this process has not used before, in a folder of its own in
// the system's temporary folder (run-settings-fuzzer.sh points that at
// memory). Each read is of a file under a new name: Qt keeps a file's
// parsed settings between reads and trusts them while the file's size and
// time stamp stay the same, which a file replaced within the same
// millisecond keeps, and what an input checks is the file, not that. The
// new name is a second link to the file, not a copy, and each name is
// removed once read: the folder is made once, not emptied and made again for
// every input, which with the copies cost most of an input's system calls.
class FreshFiles {
public:
    FreshFiles()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("pixhound-settings-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directory(m_folder);
    }

    FreshFiles(const FreshFiles&) = delete;
    FreshFiles& operator=(const FreshFiles&) = delete;

    ~FreshFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path Next() { return m_folder / (std::to_string(++m_used) + ".ini"); }

    // The sections as one store reads them from `file` under a new name.
    template <std::size_t Count>
    std::array<platform::SettingsRead, Count> Read(const std::filesystem::path& file,
                                                   const std::array<const char*, Count>& sections) {
        const std::filesystem::path link = Next();
        std::filesystem::create_hard_link(file, link);
        const auto store = platform::CreateSettingsStore(link.string());
        std::array<platform::SettingsRead, Count> reads;
        for (std::size_t i = 0; i < Count; ++i) reads[i] = store->Read(sections[i]);
        std::filesystem::remove(link);
        return reads;
    }

    platform::SettingsRead Read(const std::filesystem::path& file, const char* section) {
        return std::move(Read(file, std::array{section})[0]);
    }

private:
    std::filesystem::path m_folder;
    unsigned long long m_used = 0;
};

// The input's file, removed when the input is done, with what a save may
// leave beside it.
class InputFile {
public:
    explicit InputFile(std::filesystem::path path) : m_path(std::move(path)) {}
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
        std::filesystem::remove(m_path.string() + ".lock", ignored);
    }

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FreshFiles files;
    const InputFile input(files.Next());
    const std::filesystem::path& path = input.Path();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The sections the dialog reads, both from the file as given.
    constexpr std::array<const char*, 2> kSections = {"dialog", "keys"};
    const auto reads = files.Read(path, kSections);
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        const char* section = kSections[i];
        const platform::SettingsRead& read = reads[i];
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
