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
    // The heap grows in one step large enough for the start-up and keeps that reserve. Blocks
    // up to 32 MB come from it instead of a mapping of their own (a window's backing store, the
    // PDF writer's two 10 MB buffers for every page), and what they used stays with the program
    // until 64 MB lie free at the heap's top: a fresh mapping, or memory given back and taken
    // again, faults in every page again.
    constexpr int kReserve = 16 << 20;
    constexpr int kOwnMappingFrom = 32 << 20;
    constexpr int kGiveBackFrom = 64 << 20;
    constexpr std::uintptr_t kLargePage = 2u << 20;
    mallopt(M_TOP_PAD, kReserve);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, kGiveBackFrom);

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
