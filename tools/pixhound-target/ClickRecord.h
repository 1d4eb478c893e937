#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// The lines pixhound-target writes, to a file or stdout, each flushed as
// soon as it is written so that a reader never waits for a buffer.
class ClickRecord {
public:
    // Null when the file cannot be opened. An empty name means stdout; a
    // name is UTF-8.
    static std::unique_ptr<ClickRecord> Open(const std::string& utf8File);

    explicit ClickRecord(std::FILE* stream, bool owned);
    void WriteLine(std::string_view line);

private:
    struct CloseIfOwned {
        bool owned = true;
        void operator()(std::FILE* stream) const noexcept {
            if (owned) {
                std::fclose(stream);
            }
        }
    };
    std::unique_ptr<std::FILE, CloseIfOwned> m_stream;
};
