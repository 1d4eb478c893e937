/*
 * Gives the dialog layer owning handle types for fonts, brushes and icons, pairing each with a
 * deleter.
 */
#pragma once

#include "os/win32/OwnedHandle.h"
#include "ui/win32/Win32Api.h"

namespace ui::win32 {

using os::win32::GdiObjectDeleter;
using os::win32::OwnedHandle;
using os::win32::OwnedWindow;

// Icons are not GDI objects, so they need DestroyIcon.
struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};

using OwnedFont = OwnedHandle<HFONT, GdiObjectDeleter>;
using OwnedBrush = OwnedHandle<HBRUSH, GdiObjectDeleter>;
using OwnedIcon = OwnedHandle<HICON, IconDeleter>;

}  // namespace ui::win32
