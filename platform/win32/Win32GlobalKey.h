// The stop key on Windows: a hot key (RegisterHotKey) of one function key
// alone, without repeats, so a key held down is one press. Its presses come
// through the message loop of the thread that took it, so that thread must
// serve messages. Taking fails when another program has registered the key.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "os/win32/OwnedHandle.h"
#include "platform/GlobalKey.h"

namespace platform::win32 {

// The hot key belongs to a hidden message window on the thread that takes
// it; onPress is called on that thread.
class Win32GlobalKey : public GlobalKey {
public:
    Win32GlobalKey() = default;
    ~Win32GlobalKey() override = default;
    Win32GlobalKey(const Win32GlobalKey&) = delete;
    Win32GlobalKey& operator=(const Win32GlobalKey&) = delete;

    bool Take(int number, std::function<void()> onPress) override;
    void Release() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The window's hot key, given back before the window goes.
    struct HotKeyDeleter {
        void operator()(HWND window) const;
    };

    std::function<void()> m_onPress;
    os::win32::OwnedWindow m_window;
    std::unique_ptr<HWND__, HotKeyDeleter> m_hotKey;
};

}  // namespace platform::win32
