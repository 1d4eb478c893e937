#include "tests/win32/HotKeyHolder.h"

namespace win32test {

HotKeyHolder::HotKeyHolder(UINT virtualKey) {
    std::promise<bool> registered;
    m_registered = registered.get_future();
    m_thread = std::thread([this, virtualKey, registered = std::move(registered)]() mutable {
        // A hot key of the thread itself, with no window.
        registered.set_value(RegisterHotKey(nullptr, 1, 0, virtualKey) != FALSE);
        m_release.get_future().wait();
        UnregisterHotKey(nullptr, 1);
    });
}

HotKeyHolder::~HotKeyHolder() {
    m_release.set_value();
    m_thread.join();
}

}  // namespace win32test
