#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include "os/PageAdvice.h"

namespace os {
namespace {

constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

}  // namespace

void* AllocateLarge(std::size_t bytes) {
    if (bytes < kLargePageBytes) {
        return std::malloc(bytes);
    }
    if (bytes > SIZE_MAX - kLargePageBytes) {
        return nullptr;
    }
    const std::size_t wholePages = (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
    void* data = nullptr;
    if (posix_memalign(&data, kLargePageBytes, wholePages) != 0) {
        return nullptr;
    }
    // Advice only: where it is refused the buffer stays on small pages.
    madvise(data, wholePages, MADV_HUGEPAGE);
    return data;
}

}  // namespace os
