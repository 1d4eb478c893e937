// Pointer input on Windows, through SendInput.
#include <windows.h>

#include "os/win32/MouseInput.h"
#include "os/win32/Win32Error.h"
#include "tools/pixhound-drive/DriveError.h"
#include "tools/pixhound-drive/UserInput.h"

namespace drive {
namespace {

void Send(INPUT* inputs, UINT count) {
    if (SendInput(count, inputs, sizeof(INPUT)) != count) {
        throw DriveError(os::win32::FailureText("SendInput", GetLastError()));
    }
}

}  // namespace

struct UserInput::Native {};

UserInput::UserInput() : m_native(std::make_unique<Native>()) {
    // Under Wine the first pointer input of a process lands at (0, 0) unless
    // the desktop window has been looked up; on Windows this is harmless.
    if (GetDesktopWindow() == nullptr) {
        throw DriveError(os::win32::FailureText("GetDesktopWindow", GetLastError()));
    }
}

UserInput::~UserInput() = default;

void UserInput::MoveTo(ScreenPoint point) {
    INPUT move = os::win32::AbsoluteMoveInput(point.x, point.y);
    Send(&move, 1);
}

InputTime UserInput::ClickAt(ScreenPoint point) {
    // Windows puts one call's inputs into the input stream with no other
    // program's input between them; Wine sends them one by one, so pixhound
    // may move the pointer between them. Each event carries the point, so
    // the press and the release happen there whatever came between.
    INPUT click[] = {os::win32::AbsoluteMoveInput(point.x, point.y),
                     os::win32::AbsoluteMoveInput(point.x, point.y, MOUSEEVENTF_LEFTDOWN),
                     os::win32::AbsoluteMoveInput(point.x, point.y, MOUSEEVENTF_LEFTUP)};
    // Input events carry the tick count of their arrival as their message
    // time, the clock the target stamps its clicks with.
    const InputTime before = GetTickCount();
    Send(click, 3);
    return before;
}

}  // namespace drive
