#pragma once

#include <xcb/shm.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/x11/xcb/XcbConnection.h"

namespace pxengine::x11 {

// A System V shared memory segment that both we and the X server have
// attached, for the server to copy screen pixels into. The segment is marked
// for removal as soon as both sides hold it, so the kernel frees it when the
// last of them lets go, even if this process dies.
class ShmSegment {
public:
    // Null when the segment cannot be made or the server cannot attach it.
    static std::unique_ptr<ShmSegment> Create(platform::x11::XcbConnection& connection,
                                              std::size_t sizeBytes);

    struct Detach {
        void operator()(const std::uint8_t* memory) const noexcept;
    };
    using Mapping = std::unique_ptr<const std::uint8_t, Detach>;

    class Key {
        friend class ShmSegment;
        Key() = default;
    };
    ShmSegment(Key, platform::x11::XcbConnection& connection, xcb_shm_seg_t segment, Mapping memory,
               std::size_t sizeBytes);
    ShmSegment(const ShmSegment&) = delete;
    ShmSegment& operator=(const ShmSegment&) = delete;
    ~ShmSegment();

    xcb_shm_seg_t Id() const { return m_segment; }
    const std::uint8_t* Data() const { return m_memory.get(); }
    std::size_t SizeBytes() const { return m_sizeBytes; }

private:
    platform::x11::XcbConnection& m_connection;
    xcb_shm_seg_t m_segment;
    Mapping m_memory;
    std::size_t m_sizeBytes;
};

}  // namespace pxengine::x11
