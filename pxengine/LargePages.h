#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "os/PageAdvice.h"

namespace pxengine {

// Pictures, captures and work buffers are big and often fresh: they go on
// large pages where the system gives them (see os/PageAdvice.h for the cost
// of small ones).
using os::AllocateLarge;

struct FreeLarge {
    void operator()(void* data) const { std::free(data); }
};
using LargeBytes = std::unique_ptr<std::uint8_t[], FreeLarge>;

// AllocateLarge as an owned byte buffer; null when memory runs out.
inline LargeBytes AllocateLargeBytes(std::size_t bytes) {
    return LargeBytes(static_cast<std::uint8_t*>(AllocateLarge(bytes)));
}

// Containers of pictures and captures take their memory from AllocateLarge.
// Elements made without a value are left unset, so that resize() spares a
// full-HD buffer a pass of zeros: whoever sizes a picture or a capture writes
// every pixel of it.
template <class T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}  // NOLINT: as allocators convert

    T* allocate(std::size_t count) {
        void* data = count > SIZE_MAX / sizeof(T) ? nullptr : AllocateLarge(count * sizeof(T));
        if (data == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(data);
    }
    void deallocate(T* data, std::size_t) noexcept { std::free(data); }

    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace pxengine
