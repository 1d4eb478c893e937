#pragma once

#include <xcb/xcb.h>

#include <QRect>

#include <chrono>
#include <optional>
#include <string>

#include "platform/x11/xcb/XcbConnection.h"

namespace drive {

// Finds windows on the X server by their title, as a user finds them by
// looking, and tells where they are.
class WindowLookup {
public:
    // Throws DriveError when the atoms it needs cannot be had.
    explicit WindowLookup(platform::x11::XcbConnection& connection);

    // A viewable window with that title (_NET_WM_NAME, else WM_NAME), or 0.
    xcb_window_t FindByTitle(const std::string& title);
    // Throws DriveError when none has come up within the timeout.
    xcb_window_t WaitForTitle(const std::string& title, std::chrono::milliseconds timeout);
    // The window's inside on the screen.
    std::optional<QRect> ClientArea(xcb_window_t window);
    // The window with whatever a window manager has put around it: its
    // ancestor just below the root.
    std::optional<QRect> Frame(xcb_window_t window);
    // Asks for the window to be moved, as a user drags it; a window manager
    // puts its frame there.
    void Move(xcb_window_t window, QPoint topLeft);
    // Asks the window's program to close it, as its close box does.
    void RequestClose(xcb_window_t window);
    // Whether a window manager has announced itself on the root window.
    bool WindowManagerAnnounced();

private:
    xcb_atom_t Atom(const char* name);
    std::optional<std::string> TextProperty(xcb_window_t window, xcb_atom_t property,
                                            xcb_atom_t type);
    bool Viewable(xcb_window_t window);

    platform::x11::XcbConnection& m_connection;
    xcb_atom_t m_netWmName;
    xcb_atom_t m_utf8String;
    xcb_atom_t m_supportingWmCheck;
};

}  // namespace drive
