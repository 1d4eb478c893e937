/*
 * Points descriptor 2 at NUL while a QuietErrors object lives, then restores the saved duplicate;
 * m_kept stays -1 when nothing was redirected, and the destructor then does nothing.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "os/QuietErrors.h"

namespace os {

namespace {
constexpr int kStderr = 2;
}

QuietErrors::QuietErrors() : m_kept(-1) {
    // Text buffered earlier must still reach the old target.
    std::fflush(stderr);
    const int nowhere = _open("NUL", _O_WRONLY);
    if (nowhere < 0) return;
    m_kept = _dup(kStderr);
    if (m_kept >= 0 && _dup2(nowhere, kStderr) != 0) {
        _close(m_kept);
        m_kept = -1;
    }
    _close(nowhere);
}

QuietErrors::~QuietErrors() {
    if (m_kept < 0) return;
    std::fflush(stderr);
    _dup2(m_kept, kStderr);
    _close(m_kept);
}

}  // namespace os
