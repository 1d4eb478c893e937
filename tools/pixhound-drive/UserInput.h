#pragma once

#include <memory>

#include "tools/pixhound-drive/InputTime.h"
#include "tools/pixhound-drive/ScreenGeometry.h"

namespace drive {

// The pointer, moved and clicked as a user's hand would, through the
// system's input queue: XTest on X11 (UserInputX11.cpp), SendInput on
// Windows (UserInputWin32.cpp). pixhound moves and clicks the same pointer
// while it runs, so each click is made whole: the press and the release
// land where the click is aimed, whatever of the tool's input comes between.
class UserInput {
public:
    // Throws DriveError when the system takes no input from us.
    UserInput();
    ~UserInput();
    UserInput(const UserInput&) = delete;
    UserInput& operator=(const UserInput&) = delete;

    void MoveTo(ScreenPoint point);
    // A left click at a screen point. Returns the time read just before the
    // press: the target's record stamps the click with it or a later time.
    InputTime ClickAt(ScreenPoint point);

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

}  // namespace drive
