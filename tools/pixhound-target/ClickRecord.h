#pragma once

#include <QString>

#include <cstdio>
#include <memory>

// The lines pixhound-target writes, to a file or stdout, each flushed as
// soon as it is written so that a reader never waits for a buffer.
class ClickRecord {
public:
    // Null when the file cannot be opened. An empty name means stdout.
    static std::unique_ptr<ClickRecord> Open(const QString& file);

    explicit ClickRecord(std::FILE* stream, bool owned);
    void WriteLine(const QString& line);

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
