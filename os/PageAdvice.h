#pragma once

#include <cstddef>

namespace os {

// Big buffers on large (2 MiB) pages where the system gives them on request.
// A fresh 4 KiB page costs a fault of 10 to 13 µs on the machines here, so a
// fresh buffer for a full-HD picture costs some 20 ms in faults; on large
// pages it costs four.

// Memory for `bytes`, placed so that large pages can back it when it fills
// one, and advised so. std::free releases it and std::realloc may grow it,
// as with std::malloc; null when memory runs out.
void* AllocateLarge(std::size_t bytes);

// Asks for large pages under the whole large pages that [data, data + bytes)
// spans; worth it only before the buffer is first touched. Advice only:
// where it is refused the buffer stays on small pages.
void AdviseLargePages(void* data, std::size_t bytes);

}  // namespace os
