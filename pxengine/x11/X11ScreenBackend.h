// The engine's screen on an X server: the root window of the display's screen,
// which spans every monitor, captured through MIT-SHM where the server shares
// memory with us and through GetImage where not; the pointer moved and the left
// button clicked through XTest. Needs pixels of 24 or 32 bits, 8 bits a colour;
// without XTest it still captures, and every input fails. A window that
// vanishes fails the request, named in LastError, and never ends the program.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <string>

#include "platform/x11/xcb/XcbConnection.h"
#include "pxengine/ScreenBackend.h"
#include "pxengine/x11/ShmSegment.h"
#include "pxengine/x11/ZPixmapFormat.h"

namespace pxengine::x11 {

enum class CaptureMethod {
    // MIT-SHM when the server offers it and lets us attach a segment.
    SharedMemoryIfOffered,
    GetImage,
};

// The application window under the pointer is the one a window manager
// marks with WM_STATE inside its frame, or the top-level window without one.
class X11ScreenBackend : public ScreenBackend {
public:
    // Null when the display cannot be opened or its pixels are not 8 bits a
    // colour. A null name means $DISPLAY.
    static std::unique_ptr<X11ScreenBackend> Create(
        const char* displayName = nullptr,
        CaptureMethod method = CaptureMethod::SharedMemoryIfOffered);

    class Key {
        friend class X11ScreenBackend;
        Key() = default;
    };
    X11ScreenBackend(Key, std::unique_ptr<platform::x11::XcbConnection> connection,
                     ZPixmapFormat format, bool useSharedMemory, bool hasXTest, xcb_atom_t wmState);

    std::optional<ScreenArea> ScreenBounds() override;
    std::optional<ScreenArea> ClientAreaOnScreen(std::uint32_t window) override;
    bool Capture(const ScreenArea& area, Image& image) override;
    bool MovePointer(int screenX, int screenY) override;
    bool ClickLeft() override;
    std::uint32_t ApplicationWindowAtPointer() override;
    std::optional<ScreenPoint> PointerPosition() override;
    bool WindowShowsAt(std::uint32_t window, ScreenPoint point) override;

    // Whether captures go through MIT-SHM: set at creation, cleared for good
    // if the server will not attach a segment.
    bool UsesSharedMemory() const { return m_useSharedMemory; }
    // The last failed X request, "<call> failed: <reason>".
    std::string LastError() const override { return m_connection->LastError(); }

private:
    bool CaptureShared(const ScreenArea& area, Image& image);
    bool CaptureGetImage(const ScreenArea& area, Image& image);
    bool FakeInput(std::uint8_t type, std::uint8_t detail, int screenX, int screenY);
    xcb_window_t ClientWindowBelow(xcb_window_t topLevel);

    std::unique_ptr<platform::x11::XcbConnection> m_connection;
    ZPixmapFormat m_format;
    bool m_useSharedMemory;
    bool m_hasXTest;
    xcb_atom_t m_wmState;
    // Kept across captures and replaced only by a larger one: a fresh
    // segment for every capture costs more than the copy itself.
    std::unique_ptr<ShmSegment> m_segment;
};

}  // namespace pxengine::x11
