#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "os/PageAdvice.h"

namespace pxengine {

// Pictures, captures and work buffers are big and often fresh: they go on
// large pages where the system gives them (see os/PageAdvice.h for the cost
// of small ones).
using os::AdviseLargePages;
using os::AllocateLarge;

struct FreeLarge {
    void operator()(void* data) const { std::free(data); }
};
using LargeBytes = std::unique_ptr<std::uint8_t[], FreeLarge>;

// AllocateLarge as an owned byte buffer; null when memory runs out.
inline LargeBytes AllocateLargeBytes(std::size_t bytes) {
    return LargeBytes(static_cast<std::uint8_t*>(AllocateLarge(bytes)));
}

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
