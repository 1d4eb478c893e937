#include <cstdlib>

#include "os/PageAdvice.h"

namespace os {

void* AllocateLarge(std::size_t bytes) {
    // Windows gives large pages only to a process that holds the lock-pages
    // privilege, and only as VirtualAlloc memory that std::free cannot
    // release; the buffer stays on small pages, as the advice allows.
    return std::malloc(bytes);
}

}  // namespace os
