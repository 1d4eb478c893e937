// The engine's screen on Windows: the virtual screen, every monitor, with
// negative coordinates left of or above the primary one; captured through GDI
// (layered windows included), the pointer moved and the left button clicked
// through SendInput. The programs declare themselves DPI-aware, so coordinates
// are pixels; the secure desktop (the lock screen, an elevation prompt) is not
// seen, and windows of a program running elevated do not take our input.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "os/win32/OwnedHandle.h"
#include "pxengine/ScreenBackend.h"

namespace pxengine::win32 {

// The application window under the pointer is its top-level window.
class Win32ScreenBackend : public ScreenBackend {
public:
    // Null when the desktop's device context cannot be had (no window
    // station, or under Wine no X display).
    static std::unique_ptr<Win32ScreenBackend> Create();

    class Key {
        friend class Win32ScreenBackend;
        Key() = default;
    };
    Win32ScreenBackend(Key, os::win32::OwnedMemoryDc memoryDc);

    std::optional<ScreenArea> ScreenBounds() override;
    std::optional<ScreenArea> ClientAreaOnScreen(std::uint32_t window) override;
    bool Capture(const ScreenArea& area, Image& image) override;
    bool MovePointer(int screenX, int screenY) override;
    bool ClickLeft() override;
    std::uint32_t ApplicationWindowAtPointer() override;
    std::optional<ScreenPoint> PointerPosition() override;
    bool WindowShowsAt(std::uint32_t window, ScreenPoint point) override;
    std::string LastError() const override { return m_lastError; }

private:
    // A fresh section when the area is larger than the kept one.
    bool ReserveSection(int widthPx, int heightPx);
    bool SendInputs(INPUT* inputs, UINT count);
    bool Fail(const char* call);

    // Declared before the device context it is selected into, so that the
    // context goes first and the section is free when it is deleted.
    os::win32::OwnedBitmap m_section;
    os::win32::OwnedMemoryDc m_memoryDc;
    // The section's pixels, top-down, m_sectionWidthPx a row.
    const std::uint32_t* m_sectionPixels = nullptr;
    int m_sectionWidthPx = 0;
    int m_sectionHeightPx = 0;
    // Where this backend last moved the pointer; its clicks are made there.
    std::optional<POINT> m_movedTo;
    std::string m_lastError;
};

}  // namespace pxengine::win32
