// Pointer input on an X server ($DISPLAY), through XTest.
#include "tools/pixhound-drive/OpenDisplay.h"
#include "tools/pixhound-drive/PointerInput.h"
#include "tools/pixhound-drive/UserInput.h"

namespace drive {

// Members are built in the order declared and destroyed in reverse, so `connection` has to stay
// above `pointer`, which is built from it.
struct UserInput::Native {
    Native() : connection(OpenDisplay()), pointer(*connection) {}

    std::unique_ptr<platform::x11::XcbConnection> connection;
    PointerInput pointer;
};

UserInput::UserInput() : m_native(std::make_unique<Native>()) {}

// Defaulted here because unique_ptr needs Native complete to delete it.
UserInput::~UserInput() = default;

void UserInput::MoveTo(ScreenPoint point) {
    m_native->pointer.MoveTo(point.x, point.y);
}

InputTime UserInput::ClickAt(ScreenPoint point) {
    return m_native->pointer.ClickAt(point.x, point.y);
}

}  // namespace drive
