/*
 * Keeps the pictures' places, hit-tests the pointer against them and writes each change to the
 * record. The constructor places the pictures and writes their lines, so these come before
 * whatever the window reports later. A click is resolved against the places as they stood when it
 * came, then recorded, and only then may it grey or move the picture. The bool results tell the
 * window whether to repaint. Random places come from one seeded generator, so the same seed,
 * pictures and clicks draw the same sequence with the same standard library.
 */
#include "tools/pixhound-target/TargetScene.h"

#include <algorithm>
#include <string>

// The right and bottom edges are excluded: a picture at x = 10 that is 5 wide covers 10 to 14.
bool TargetScene::Place::Contains(int atX, int atY) const {
    return atX >= x && atX < x + widthPx && atY >= y && atY < y + heightPx;
}

// The strict comparisons let pictures touch without overlapping: one that ends at 15 does not
// intersect one that starts there.
bool TargetScene::Place::Intersects(const Place& other) const {
    return x < other.x + other.widthPx && other.x < x + widthPx && y < other.y + other.heightPx &&
           other.y < y + heightPx;
}

TargetScene::TargetScene(const TargetOptions& options, const std::vector<Size>& pictureSizes,
                         ClickRecord& record)
    : m_widthPx(options.widthPx),
      m_heightPx(options.heightPx),
      m_record(record),
      m_moveOnClick(options.moveOnClick),
      m_hover(options.hover),
      m_greyOnceClicked(options.greyOnceClicked),
      m_random(options.seed) {
    for (std::size_t index = 0; index < pictureSizes.size(); ++index) {
        const Size size = pictureSizes[index];
        const std::optional<TargetOptions::Point> fixed = options.pictures[index].position;
        // The picture is not in m_places yet, so a random place avoids only the pictures before it
        // in the list. A later picture with a fixed place can still land on top of it.
        const Place place = fixed ? Place{fixed->x, fixed->y, size.widthPx, size.heightPx}
                                  : RandomPlaceFor(size, static_cast<int>(index));
        m_places.push_back(place);
        m_record.WriteLine(
            "picture index=" + std::to_string(index) + " x=" + std::to_string(place.x) +
            " y=" + std::to_string(place.y) + " width=" + std::to_string(size.widthPx) +
            " height=" + std::to_string(size.heightPx) + " file=" + options.pictures[index].file);
    }
}

TargetScene::Place TargetScene::RandomPlaceFor(Size size, int skipIndex) {
    // Keeps the picture inside the window: 100 wide in 640 gives x from 0 to 540. A picture larger
    // than the window gets 0, as the distribution needs an upper bound no lower than its lower
    // one.
    const int maxX = std::max(0, m_widthPx - size.widthPx);
    const int maxY = std::max(0, m_heightPx - size.heightPx);
    Place place;
    // Pictures that do not overlap are easier to tell apart; after enough
    // tries an overlap is accepted.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Separate statements fix the order of the draws, x before y, on which repeatable places
        // depend.
        const int x = std::uniform_int_distribution<int>(0, maxX)(m_random);
        const int y = std::uniform_int_distribution<int>(0, maxY)(m_random);
        place = Place{x, y, size.widthPx, size.heightPx};
        bool overlaps = false;
        for (int index = 0; index < static_cast<int>(m_places.size()); ++index) {
            // skipIndex leaves out the picture being moved, so its new place may overlap its old
            // one.
            overlaps = overlaps || (index != skipIndex && m_places[index].Intersects(place));
        }
        if (!overlaps) {
            break;
        }
    }
    return place;
}

void TargetScene::ReportShown(std::uint32_t window, int screenX, int screenY) {
    // Repeated calls write nothing, so the record keeps the position first reported.
    if (m_shownReported) {
        return;
    }
    m_shownReported = true;
    m_record.WriteLine("shown window=" + std::to_string(window) +
                       " screen=" + std::to_string(screenX) + "," + std::to_string(screenY) +
                       " width=" + std::to_string(m_widthPx) +
                       " height=" + std::to_string(m_heightPx));
}

int TargetScene::PictureAt(int windowX, int windowY) const {
    // The picture drawn last lies on top.
    for (int index = static_cast<int>(m_places.size()) - 1; index >= 0; --index) {
        if (m_places[index].Contains(windowX, windowY)) {
            return index;
        }
    }
    return -1;
}

bool TargetScene::HoverOver(int index) {
    // Without the hover option m_hovered stays -1, so no picture is ever drawn hovered and no
    // repaint is asked for.
    if (!m_hover || index == m_hovered) {
        return false;
    }
    m_hovered = index;
    return true;
}

bool TargetScene::PointerAt(int windowX, int windowY) {
    return HoverOver(PictureAt(windowX, windowY));
}

bool TargetScene::PointerLeft() {
    return HoverOver(-1);
}

bool TargetScene::Click(std::string_view button, std::uint32_t eventTime, int windowX, int windowY,
                        int screenX, int screenY) {
    // Taken before anything changes, so the record names the picture that was under the pointer at
    // the press.
    const int hit = PictureAt(windowX, windowY);
    const auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - m_start)
                               .count();
    m_record.WriteLine("click ms=" + std::to_string(elapsedMs) +
                       " time=" + std::to_string(eventTime) + " button=" + std::string(button) +
                       " window=" + std::to_string(windowX) + "," + std::to_string(windowY) +
                       " screen=" + std::to_string(screenX) + "," + std::to_string(screenY) +
                       " picture=" + (hit < 0 ? std::string("none") : std::to_string(hit)));
    // A press comes where the pointer is, whether or not a move told of it
    // first (a pointer warped and pressed at once).
    bool repaint = PointerAt(windowX, windowY);
    // The test for hit comes first because -1 would become a huge index in the cast. An empty
    // m_greyOnceClicked equals no index, and m_greyed lets the line be written only once.
    if (hit >= 0 && !m_greyed && m_greyOnceClicked == static_cast<std::size_t>(hit)) {
        m_greyed = true;
        m_record.WriteLine("greyed index=" + std::to_string(hit));
        repaint = true;
    }
    if (!m_moveOnClick || hit < 0) {
        return repaint;
    }
    Place& place = m_places[static_cast<std::size_t>(hit)];
    // The old place stays in m_places while the new one is sought, which is why hit is passed as
    // the index to skip.
    place = RandomPlaceFor({place.widthPx, place.heightPx}, hit);
    m_record.WriteLine("moved index=" + std::to_string(hit) + " x=" + std::to_string(place.x) +
                       " y=" + std::to_string(place.y));
    // The move may have uncovered another picture or left the pointer over none, so the hover is
    // worked out again. Its result is not needed, as the move alone calls for a repaint.
    PointerAt(windowX, windowY);
    return true;
}
