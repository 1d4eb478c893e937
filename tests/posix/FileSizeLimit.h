#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace pxtest {

// Lets this process write files only up to `bytes` long while it lives, as
// a disk that fills there would: a write that crosses the limit writes what
// fits and the next one fails. The signal the limit raises is ignored, so
// writes fail with an error instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes) {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Set() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_set = false;
};

}  // namespace pxtest
