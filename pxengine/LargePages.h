#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace pxengine {

// Large buffers on large (2 MiB) pages where the system gives them on
// request. A fresh 4 KiB page costs a fault of 10 to 25 µs on the machines
// here, so a fresh buffer for a full-HD picture costs 20 to 50 ms in faults;
// on large pages it costs five, about a millisecond.

// Memory for `bytes`; release it with std::free. A buffer that fills a large
// page starts on one and lies wholly on large pages: the advice is given for
// whole pages before anything touches them, as a page touched before it
// stays small.
void* AllocateLarge(std::size_t bytes);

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
