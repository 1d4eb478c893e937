#pragma once

namespace platform::x11 {

// A file descriptor one thread makes readable to wake another from poll();
// closed when it goes.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    int Descriptor() const { return m_fd; }
    void Raise();
    void Clear();

private:
    int m_fd;
};

}  // namespace platform::x11
