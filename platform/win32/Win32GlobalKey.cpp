/*
 * Turns presses of one function key into calls of onPress by way of a message-only window. Take
 * registers the window class, creates the window, stores the object's address in it and registers
 * the hot key against it; WindowProc then follows that address back to the callback. Release gives
 * these up again, and Take starts with it, so one object holds at most one key.
 */
#include "platform/win32/Win32GlobalKey.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"pixhound global key";
// The window's only hot key.
constexpr int kHotKeyId = 1;

}  // namespace

void Win32GlobalKey::HotKeyDeleter::operator()(HWND window) const {
    UnregisterHotKey(window, kHotKeyId);
}

// Numbers count from 1: 1 gives VK_F1 and 5 gives VK_F1 + 4, the F5 key.
bool Win32GlobalKey::Take(int number, std::function<void()> onPress) {
    Release();
    // Runs once per process, since registering the same class name again would fail.
    static const ATOM windowClass = [] {
        WNDCLASSEXW description = {};
        description.cbSize = sizeof description;
        description.lpfnWndProc = &WindowProc;
        description.hInstance = GetModuleHandleW(nullptr);
        description.lpszClassName = kWindowClass;
        return RegisterClassExW(&description);
    }();
    if (windowClass == 0) return false;
    m_window.reset(CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
    if (!m_window) return false;
    SetWindowLongPtrW(m_window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Deliberate: the key alone, as on X11; no repeats, so a key held down
    // is one press.
    if (!RegisterHotKey(m_window.get(), kHotKeyId, MOD_NOREPEAT,
                        static_cast<UINT>(VK_F1 + number - 1))) {
        m_window.reset();
        return false;
    }
    m_hotKey.reset(m_window.get());
    m_onPress = std::move(onPress);
    return true;
}

void Win32GlobalKey::Release() {
    // The key goes first, because unregistering it needs the window to exist still.
    m_hotKey.reset();
    m_window.reset();
    m_onPress = nullptr;
}

LRESULT CALLBACK Win32GlobalKey::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_HOTKEY && wParam == kHotKeyId) {
        auto* key = reinterpret_cast<Win32GlobalKey*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (key && key->m_onPress) key->m_onPress();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace platform::win32
