#include "platform/HeapPages.h"

// Also tells whether the C library is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#endif

namespace luneta {

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)

void useLargeHeapPages() {
    // The heap grows in one step large enough for the start-up and keeps that reserve when
    // blocks are freed, and blocks up to the size of a window's backing store come from it
    // instead of a mapping of their own, so that all of them can share the large pages.
    constexpr int kReserve = 16 << 20;
    constexpr int kOwnMappingFrom = 4 << 20;
    constexpr std::uintptr_t kLargePage = 2u << 20;
    mallopt(M_TOP_PAD, kReserve);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);

    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Small blocks until the heap has grown once; freed at once, the grown space stays. Kept in
    // volatile slots, or the compiler would drop the pairs of malloc and free.
    std::array<void* volatile, 64> blocks{};
    std::size_t count = 0;
    while (count < blocks.size() && reinterpret_cast<std::uintptr_t>(sbrk(0)) == end)
        blocks[count++] = std::malloc(64 << 10);
    for (std::size_t i = 0; i < count; ++i)
        std::free(blocks[i]);

    // Only whole large pages inside the heap can be used as such.
    const std::uintptr_t from = (end + kLargePage - 1) & ~(kLargePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

#else

void useLargeHeapPages() {}

#endif

} // namespace luneta
