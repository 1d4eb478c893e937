/*
 * Finds windows, reads their text, class and geometry, and sends them keys through plain Win32
 * calls. WaitForThreadWindow polls FindThreadWindow through WaitUntil, and captions are compared
 * as the UTF-8 that TextOf returns.
 */
#include "tests/win32/WindowQueries.h"

#include <chrono>
#include <thread>

#include "ui/win32/WideText.h"

using ui::win32::ToUtf8;

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the clock, so even a zero time-out tests it once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

HWND FindThreadWindow(DWORD threadId, const std::string& caption) {
    struct Search {
        std::string caption;
        HWND found = nullptr;
    } search{caption};
    EnumThreadWindows(
        threadId,
        [](HWND window, LPARAM context) -> BOOL {
            auto* wanted = reinterpret_cast<Search*>(context);
            if (TextOf(window) != wanted->caption) return TRUE;
            wanted->found = window;
            // FALSE stops the enumeration, so the first match is kept.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForThreadWindow(DWORD threadId, const std::string& caption, int timeoutMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            found = FindThreadWindow(threadId, caption);
            return found && IsWindowVisible(found);
        },
        timeoutMs);
    // At a time-out `found` may hold a window that exists but is still hidden.
    return found && IsWindowVisible(found) ? found : nullptr;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

std::string TextOf(HWND window) {
    // The extra place is for the terminating null, which GetWindowTextW counts in its limit but
    // not in its result: "abc" needs 4 and is resized to 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return ToUtf8(text);
}

std::string ClassOf(HWND window) {
    // A class name longer than 63 characters comes back cut.
    wchar_t name[64] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return ToUtf8(name);
}

RECT RectInParent(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    // A RECT is laid out as two POINTs, so one call maps both corners.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT DialogUnitsToPixels(HWND dialog, int x, int y, int width, int height) {
    // Windows converts a control's place and size each on its own, so the
    // four numbers go through the conversion as they are.
    RECT converted = {x, y, width, height};
    MapDialogRect(dialog, &converted);
    // The right and bottom fields carried width and height: converted {15, 20, 75, 23} becomes
    // {15, 20, 90, 43}.
    return {converted.left, converted.top, converted.left + converted.right,
            converted.top + converted.bottom};
}

void PressKey(HWND dialog, HWND control, UINT virtualKey) {
    // TRUE marks wParam as a control handle. Sent, not posted, so the focus change is handled
    // before the key is queued.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // Bit 0 is a repeat count of one and the scan code starts at bit 16: 0x1C gives 0x1C0001.
    PostMessageW(control, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scanCode << 16)));
}
