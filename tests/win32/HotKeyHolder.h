#pragma once

#include <windows.h>

#include <future>
#include <thread>

namespace win32test {

// A hot key that another thread of the process holds, as another program
// would, until the holder goes.
class HotKeyHolder {
public:
    explicit HotKeyHolder(UINT virtualKey);
    ~HotKeyHolder();
    HotKeyHolder(const HotKeyHolder&) = delete;
    HotKeyHolder& operator=(const HotKeyHolder&) = delete;

    // Whether the system let the holder have the key; asked once.
    bool Registered() { return m_registered.get(); }

private:
    std::future<bool> m_registered;
    std::promise<void> m_release;
    std::thread m_thread;
};

}  // namespace win32test
