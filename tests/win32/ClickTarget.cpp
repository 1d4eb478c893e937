// A window of another process for the backend tests to aim at: a borderless
// top-most window at the given place that paints itself grey and writes
// "ready <window id>" and then "click <x> <y>" for every left click (client
// coordinates) to the file it is given, a line each.
// Usage: win32_click_target FILE X Y WIDTH HEIGHT
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "os/OpenFile.h"
#include "os/win32/WideText.h"
#include "os/win32/WindowHandle.h"

namespace {

std::string g_recordFile;

void Record(const std::string& line) {
    std::error_code error;
    const os::File file = os::OpenFile(g_recordFile, os::FileMode::Append, error);
    if (file) std::fputs((line + "\n").c_str(), file.get());
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            Record("click " + std::to_string(static_cast<short>(LOWORD(lParam))) + " " +
                   std::to_string(static_cast<short>(HIWORD(lParam))));
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;  // the click is the test's, not a focus change
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc != 6) return 2;
    g_recordFile = os::win32::ToUtf8(argv[1]);
    const int position[4] = {_wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5])};

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TargetProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"pixhound_click_target";
    RegisterClassW(&windowClass);
    const HWND window =
        CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"click target",
                        WS_POPUP | WS_VISIBLE, position[0], position[1], position[2], position[3],
                        nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) return 1;
    UpdateWindow(window);
    Record("ready " + std::to_string(os::win32::IdFromWindow(window)));

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
