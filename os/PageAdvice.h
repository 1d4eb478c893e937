#pragma once

#include <cstddef>

namespace os {

// Big buffers on large (2 MiB) pages where the system gives them on request.
// A fresh 4 KiB page costs a fault of 10 to 13 µs on the machines here, so a
// fresh buffer for a full-HD picture costs some 20 ms in faults; on large
// pages it costs four.

// Memory for `bytes`; release it with std::free; null when memory runs out.
// A buffer that fills a large page starts on one and lies wholly on large
// pages: the advice is given for whole pages before anything touches them,
// as a page touched before it stays small.
void* AllocateLarge(std::size_t bytes);

}  // namespace os
