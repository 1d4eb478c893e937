#pragma once

#include <memory>
#include <type_traits>

#include "ui/win32/Win32Api.h"

namespace ui::win32 {

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};

// A Windows handle the holder owns and releases once, the way its kind is
// released.
template <class Handle, class Deleter>
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<Handle>, Deleter>;

using OwnedFont = OwnedHandle<HFONT, GdiObjectDeleter>;
using OwnedBrush = OwnedHandle<HBRUSH, GdiObjectDeleter>;
using OwnedIcon = OwnedHandle<HICON, IconDeleter>;

}  // namespace ui::win32
