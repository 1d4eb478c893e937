#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace pxengine {

// Large buffers on large (2 MiB) pages where the system gives them on
// request. A fresh 4 KiB page costs a fault of 10 to 13 µs on the machines
// here, so a fresh buffer for a full-HD picture costs some 20 ms in faults;
// on large pages it costs four.

// Memory for `bytes`, aligned to a large page when it fills one; release it
// with std::free.
void* AllocateLarge(std::size_t bytes);

struct FreeLarge {
    void operator()(void* data) const { std::free(data); }
};
using LargeBytes = std::unique_ptr<std::uint8_t[], FreeLarge>;

// AllocateLarge as an owned byte buffer; null when memory runs out.
inline LargeBytes AllocateLargeBytes(std::size_t bytes) {
    return LargeBytes(static_cast<std::uint8_t*>(AllocateLarge(bytes)));
}

// Asks for large pages under the whole large pages that [data, data + bytes)
// spans; worth it only before the buffer is first touched.
void AdviseLargePages(void* data, std::size_t bytes);

// Room for `count` elements in `buffer`, on large pages where the room is
// newly allocated.
template <class T>
void ReserveLarge(std::vector<T>& buffer, std::size_t count) {
    if (buffer.capacity() < count) {
        buffer.reserve(count);
        AdviseLargePages(buffer.data(), buffer.capacity() * sizeof(T));
    }
}

}  // namespace pxengine
