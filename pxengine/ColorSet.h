#pragma once

#include <cstdint>
#include <vector>

namespace pxengine {

// A set of 24-bit colour keys in open addressing; its table is kept between
// uses so refilling it allocates nothing once it has grown.
class ColorSet {
public:
    // Empties the set and sizes it for up to `count` keys.
    void Reset(std::size_t count);
    void Insert(std::uint32_t key);
    bool Contains(std::uint32_t key) const;

private:
    std::size_t SlotOf(std::uint32_t key) const;

    // Keys stored plus one, so that zero marks a free slot.
    std::vector<std::uint32_t> m_slots;
    std::size_t m_slotMask = 0;
};

}  // namespace pxengine
