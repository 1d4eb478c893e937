#pragma once

#include <xcb/xcb.h>

#include "platform/x11/xcb/XcbConnection.h"

namespace platform::x11 {

// The atom of `name`, or XCB_ATOM_NONE after the connection recorded why.
xcb_atom_t InternAtom(XcbConnection& connection, const char* name);

// Asks a window's program to close it, as the close box in its frame does
// (WM_DELETE_WINDOW). False after the connection recorded why it could not.
bool RequestWindowClose(XcbConnection& connection, xcb_window_t window);

}  // namespace platform::x11
