#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tavrel::engine {

// An allocator for the dictionary's large arrays: blocks of a few megabytes are aligned to
// 2 MiB and, on Linux, asked for as huge pages, so that filling them takes a handful of page
// faults instead of thousands (which is most of the cost of loading a dictionary in a VM).
template <typename T>
struct BigBufferAllocator {
    using value_type = T;
    BigBufferAllocator() = default;
    template <typename U>
    BigBufferAllocator(const BigBufferAllocator<U>&) noexcept {}

    static constexpr std::size_t HugePage = std::size_t(2) << 20;

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < HugePage) {
            if (void* p = std::malloc(bytes)) return static_cast<T*>(p);
            throw std::bad_alloc();
        }
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        void* p = std::aligned_alloc(HugePage, rounded);
        if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(p, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    template <typename U>
    bool operator==(const BigBufferAllocator<U>&) const noexcept { return true; }
};

}  // namespace tavrel::engine
