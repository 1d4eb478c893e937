/*
 * Points stderr's descriptor at /dev/null and later back, so nested objects must end in reverse
 * order.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "os/QuietErrors.h"

namespace os {

QuietErrors::QuietErrors() : m_kept(-1) {
    // Text buffered earlier still belongs to the real stderr.
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    m_kept = ::dup(STDERR_FILENO);
    if (m_kept >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
        ::close(m_kept);
        m_kept = -1;
    }
    ::close(nowhere);
}

QuietErrors::~QuietErrors() {
    if (m_kept < 0) return;
    // Empties the buffer while output is still discarded.
    std::fflush(stderr);
    ::dup2(m_kept, STDERR_FILENO);
    ::close(m_kept);
}

}  // namespace os
