#include "pxengine/x11/ShmSegment.h"

#include <sys/ipc.h>
#include <sys/shm.h>

namespace pxengine::x11 {
namespace {

// Owns a segment id until the end of Create, then marks the segment for
// removal: by then both attachments keep it alive, or it is of no use.
class RemovalMark {
public:
    explicit RemovalMark(int id) : m_id(id) {}
    RemovalMark(const RemovalMark&) = delete;
    RemovalMark& operator=(const RemovalMark&) = delete;
    ~RemovalMark() { shmctl(m_id, IPC_RMID, nullptr); }

private:
    int m_id;
};

}  // namespace

void ShmSegment::Detach::operator()(const std::uint8_t* memory) const noexcept {
    shmdt(memory);
}

std::unique_ptr<ShmSegment> ShmSegment::Create(platform::x11::XcbConnection& connection,
                                               std::size_t sizeBytes) {
    const int id = shmget(IPC_PRIVATE, sizeBytes, IPC_CREAT | 0600);
    if (id < 0) {
        connection.RecordFailure("shmget", "no shared memory segment");
        return nullptr;
    }
    RemovalMark removal(id);

    void* address = shmat(id, nullptr, SHM_RDONLY);
    if (address == reinterpret_cast<void*>(-1)) {
        connection.RecordFailure("shmat", "cannot map the shared memory segment");
        return nullptr;
    }
    Mapping memory(static_cast<const std::uint8_t*>(address));

    const xcb_shm_seg_t segment = xcb_generate_id(connection.Get());
    if (!connection.Check(
            xcb_shm_attach_checked(connection.Get(), segment, static_cast<std::uint32_t>(id), 0),
            "ShmAttach")) {
        return nullptr;
    }
    return std::make_unique<ShmSegment>(Key{}, connection, segment, std::move(memory), sizeBytes);
}

ShmSegment::ShmSegment(Key, platform::x11::XcbConnection& connection, xcb_shm_seg_t segment,
                       Mapping memory, std::size_t sizeBytes)
    : m_connection(connection),
      m_segment(segment),
      m_memory(std::move(memory)),
      m_sizeBytes(sizeBytes) {}

ShmSegment::~ShmSegment() {
    // Unchecked: a server that has gone has let go of the segment already.
    xcb_shm_detach(m_connection.Get(), m_segment);
    xcb_flush(m_connection.Get());
}

}  // namespace pxengine::x11
