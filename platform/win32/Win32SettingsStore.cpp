// The settings file on Windows, by default %APPDATA%\pixhound\pixhound.ini,
// through the profile calls, written as UTF-16 so that any text fits. A save
// writes a new file and moves it over the old one. The profile calls take no
// lock, so of two pixhound sessions saving at once the last one wins; section
// names are compared without case, as those calls do.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "os/win32/OwnedHandle.h"
#include "os/win32/WideText.h"
#include "platform/SettingsStoreFactory.h"

namespace platform {
namespace {

using os::win32::ToUtf8;
using os::win32::ToWide;

// Values go into the file between quotes, with their backslashes, quotes and
// line ends escaped: the profile calls trim blanks around a value, may take
// off one pair of quotes, and end a value at a line end. So any text comes
// back as it was written.
std::wstring QuotedValue(const std::wstring& value) {
    std::wstring quoted = L"\"";
    for (const wchar_t c : value) {
        switch (c) {
            case L'\\':
                quoted += L"\\\\";
                break;
            case L'"':
                quoted += L"\\q";
                break;
            case L'\n':
                quoted += L"\\n";
                break;
            case L'\r':
                quoted += L"\\r";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + L"\"";
}

std::wstring UnquotedValue(std::wstring text) {
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') {
        text = text.substr(1, text.size() - 2);
    }
    std::wstring value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\\' || i + 1 == text.size()) {
            value += text[i];
            continue;
        }
        switch (text[++i]) {
            case L'q':
                value += L'"';
                break;
            case L'n':
                value += L'\n';
                break;
            case L'r':
                value += L'\r';
                break;
            // A backslash, or an escape this store never writes, stands for
            // the character itself.
            default:
                value += text[i];
        }
    }
    return value;
}

// A list of zero-terminated strings as the profile calls give it, read into a
// buffer that grows until the list fits. `read` takes the buffer and its size
// in characters and returns what it wrote, as those calls do.
template <class Read>
std::vector<std::wstring> ReadStringList(Read read) {
    std::vector<wchar_t> buffer(4096);
    DWORD written = 0;
    for (;;) {
        written = read(buffer.data(), static_cast<DWORD>(buffer.size()));
        // A list that did not fit is cut off two characters before the end.
        if (written + 2 < buffer.size()) break;
        buffer.resize(buffer.size() * 2);
    }
    std::vector<std::wstring> strings;
    for (const wchar_t* item = buffer.data(); *item != L'\0' && item < buffer.data() + written;
         item += wcslen(item) + 1) {
        strings.emplace_back(item);
    }
    return strings;
}

std::vector<std::wstring> SectionLines(const std::wstring& section, const std::wstring& file) {
    return ReadStringList([&](wchar_t* buffer, DWORD size) {
        return GetPrivateProfileSectionW(section.c_str(), buffer, size, file.c_str());
    });
}

// Owns a file CreateFileW opened; null when it failed.
os::win32::OwnedKernelHandle OwnFile(HANDLE file) {
    return os::win32::OwnedKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

// The profile calls write a new file in the ANSI code page, which cannot hold
// every text; a file that starts with the UTF-16 mark they write in UTF-16.
bool CreateUtf16File(const std::wstring& file) {
    const auto handle = OwnFile(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) return false;
    const unsigned char mark[] = {0xFF, 0xFE};
    DWORD done = 0;
    return WriteFile(handle.get(), mark, sizeof mark, &done, nullptr) && done == sizeof mark;
}

// The settings in a Windows profile (ini) file.
class Win32SettingsStore : public SettingsStore {
public:
    explicit Win32SettingsStore(std::string file) : m_file(std::move(file)) {}

    std::string FileName() const override { return m_file; }

    SettingsRead Read(const std::string& section) override {
        SettingsRead read;
        const std::wstring file = ToWide(m_file);
        const DWORD attributes = GetFileAttributesW(file.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
                read.outcome = SettingsRead::Outcome::Unreadable;
            }
            return read;
        }
        // The profile calls read a file they cannot open as an empty one.
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !CanOpen(file)) {
            read.outcome = SettingsRead::Outcome::Unreadable;
            return read;
        }
        read.outcome = SettingsRead::Outcome::Read;
        for (const std::wstring& line : SectionLines(ToWide(section), file)) {
            const std::size_t equals = line.find(L'=');
            if (equals == std::wstring::npos) continue;
            read.values[ToUtf8(line.substr(0, equals))] =
                ToUtf8(UnquotedValue(line.substr(equals + 1)));
        }
        return read;
    }

    // Nothing here waits: the profile calls take no lock of their own.
    SettingsWrite Write(const std::string& section, const SettingsValues& values) override {
        const std::filesystem::path path(ToWide(m_file));
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return SettingsWrite::Failed;
        const std::wstring file = path.wstring();
        const std::wstring temporary = file + L".new";
        const bool written = WriteWhole(ToWide(section), values, file, temporary) &&
                             MoveFileExW(temporary.c_str(), file.c_str(),
                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!written) DeleteFileW(temporary.c_str());
        return written ? SettingsWrite::Written : SettingsWrite::Failed;
    }

private:
    static bool CanOpen(const std::wstring& file) {
        return OwnFile(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) !=
               nullptr;
    }

    // The new file: the old file's other sections, then this section.
    static bool WriteWhole(const std::wstring& section, const SettingsValues& values,
                           const std::wstring& file, const std::wstring& temporary) {
        if (!CreateUtf16File(temporary)) return false;
        if (GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
            const std::vector<std::wstring> sections =
                ReadStringList([&](wchar_t* buffer, DWORD size) {
                    return GetPrivateProfileSectionNamesW(buffer, size, file.c_str());
                });
            for (const std::wstring& other : sections) {
                if (_wcsicmp(other.c_str(), section.c_str()) == 0) continue;
                std::wstring lines;
                for (const std::wstring& line : SectionLines(other, file)) lines += line + L'\0';
                lines += L'\0';
                if (!WritePrivateProfileSectionW(other.c_str(), lines.c_str(), temporary.c_str())) {
                    return false;
                }
            }
        }
        for (const auto& [key, value] : values) {
            if (!WritePrivateProfileStringW(section.c_str(), ToWide(key).c_str(),
                                            QuotedValue(ToWide(value)).c_str(),
                                            temporary.c_str())) {
                return false;
            }
        }
        // The profile calls may keep what they wrote in memory until asked
        // to write it out.
        WritePrivateProfileStringW(nullptr, nullptr, nullptr, temporary.c_str());
        return true;
    }

    std::string m_file;
};

}  // namespace

std::string DefaultSettingsFile() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || appData[0] == L'\0') return {};
    return ToUtf8((std::filesystem::path(appData) / L"pixhound" / L"pixhound.ini").wstring());
}

std::unique_ptr<SettingsStore> CreateSettingsStore(const std::string& file) {
    return std::make_unique<Win32SettingsStore>(file);
}

}  // namespace platform
