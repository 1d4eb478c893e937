#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "platform/x11/xcb/XcbConnection.h"

namespace drive {

// The pointer, moved and clicked through XTest as a user's hand would.
// pixhound moves and clicks the same pointer while it runs, so each move or
// click is made while the server serves no other client and only when no
// button is held: nothing of the tool's input can fall between the move, the
// press and the release.
class PointerInput {
public:
    // Throws DriveError when the server offers no XTest.
    explicit PointerInput(platform::x11::XcbConnection& connection);
    ~PointerInput();
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    void MoveTo(int screenX, int screenY);
    // A left click at a screen position. Returns the server time read just
    // before the press, in the clock of the events' own time stamps.
    std::uint32_t ClickAt(int screenX, int screenY);
    // The server's time now.
    std::uint32_t ServerTime();

private:
    // Runs `input` with the server grabbed and no button held; returns the
    // server time read at the start of that moment.
    template <class Input>
    std::uint32_t Exclusively(Input&& input);
    // One try at that; false while a button is held.
    template <class Input>
    bool WhileNoButtonHeld(Input& input);
    void Fake(std::uint8_t type, std::uint8_t detail, int screenX, int screenY);
    std::uint32_t AwaitMarkerTime();

    platform::x11::XcbConnection& m_connection;
    // A window of our own, never shown: changing a property on it makes the
    // server tell us its time.
    xcb_window_t m_marker;
    xcb_atom_t m_markerProperty;
};

}  // namespace drive
