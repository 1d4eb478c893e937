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
    // Aligned to a large page, so that the advice covers all of it.
    void* data = nullptr;
    if (posix_memalign(&data, kLargePageBytes, bytes) != 0) {
        return nullptr;
    }
    AdviseLargePages(data, bytes);
    return data;
}

void AdviseLargePages(void* data, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
    const std::uintptr_t end = (start + bytes) & ~(kLargePageBytes - 1);
    if (first < end) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

}  // namespace os
