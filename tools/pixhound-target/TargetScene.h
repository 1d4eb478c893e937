#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "tools/pixhound-target/ClickRecord.h"
#include "tools/pixhound-target/TargetOptions.h"

// Where the target's pictures stand and what its record says about them:
// the part both windows share, so that the Qt and the Win32 target place,
// hit and record alike. The window paints and passes its events on.
class TargetScene {
public:
    struct Place {
        int x = 0;  // window coordinates
        int y = 0;
        int widthPx = 0;
        int heightPx = 0;

        bool Contains(int atX, int atY) const;
        bool Intersects(const Place& other) const;
    };
    struct Size {
        int widthPx = 0;
        int heightPx = 0;
    };

    // Places the pictures (sizes in the order of options.pictures) and
    // records where.
    TargetScene(const TargetOptions& options, const std::vector<Size>& pictureSizes,
                ClickRecord& record);

    const std::vector<Place>& Places() const { return m_places; }

    // Records, once, that the window is on screen.
    void ReportShown(std::uint32_t window, int screenX, int screenY);
    bool ShownReported() const { return m_shownReported; }

    // Records a click; true when a picture moved or greyed out (or, with
    // --hover, another picture came under the pointer) and the window must
    // repaint.
    bool Click(std::string_view button, std::uint32_t eventTime, int windowX, int windowY,
               int screenX, int screenY);

    // With --hover, the picture under the pointer shows its hover look
    // (HoverLook) until the pointer leaves it. Both give true when the look
    // changed and the window must repaint; without --hover, never.
    bool PointerAt(int windowX, int windowY);
    bool PointerLeft();
    // Whether picture `index` is drawn in its hover look now.
    bool Hovered(std::size_t index) const { return m_hovered == static_cast<int>(index); }
    // Whether picture `index` is drawn greyed out (DisabledLook) now: with
    // --grey-once-clicked, from its first click on, over any hover look.
    bool Greyed(std::size_t index) const { return m_greyed && m_greyOnceClicked == index; }

private:
    Place RandomPlaceFor(Size size, int skipIndex);
    // The picture on top at the point, or -1.
    int PictureAt(int windowX, int windowY) const;
    bool HoverOver(int index);

    int m_widthPx;
    int m_heightPx;
    std::vector<Place> m_places;
    ClickRecord& m_record;
    bool m_moveOnClick;
    bool m_hover;
    std::optional<std::size_t> m_greyOnceClicked;
    bool m_greyed = false;
    int m_hovered = -1;
    bool m_shownReported = false;
    std::mt19937 m_random;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};
