/*
 * Keeps the signal in an eventfd counter: Raise adds one, Clear reads it back to zero, and
 * nonblocking mode keeps either from waiting.
 */
#include "platform/x11/WakeSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform::x11 {

WakeSignal::WakeSignal() : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
    if (m_fd >= 0) close(m_fd);
}

void WakeSignal::Raise() {
    const std::uint64_t one = 1;
    if (m_fd >= 0) (void)!write(m_fd, &one, sizeof one);
}

void WakeSignal::Clear() {
    std::uint64_t count = 0;
    if (m_fd >= 0) (void)!read(m_fd, &count, sizeof count);
}

}  // namespace platform::x11
