/*
 * Linear probing from a hashed slot: Insert and Contains walk the same path, so a free slot proves
 * a key absent.
 */
#include "pxengine/ColorSet.h"

#include <algorithm>
#include <bit>

namespace pxengine {

// Five keys ask for 20 slots and get 32; the power of two lets a mask wrap the probes. Free slots
// must remain, or a probe for an absent key would not end.
void ColorSet::Reset(std::size_t count) {
    // At most a quarter full, so that a miss ends after a probe or two.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, count * 4));
    m_slots.assign(size, 0);
    m_slotMask = size - 1;
}

std::size_t ColorSet::SlotOf(std::uint32_t key) const {
    return (std::size_t{key} * 0x9E3779B1u >> 12) & m_slotMask;
}

void ColorSet::Insert(std::uint32_t key) {
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & m_slotMask) {
        if (m_slots[slot] == 0 || m_slots[slot] == key + 1) {
            m_slots[slot] = key + 1;
            return;
        }
    }
}

bool ColorSet::Contains(std::uint32_t key) const {
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & m_slotMask) {
        if (m_slots[slot] == 0) {
            return false;
        }
        if (m_slots[slot] == key + 1) {
            return true;
        }
    }
}

}  // namespace pxengine
