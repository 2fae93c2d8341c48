#include "store/Store.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace luneta {

static_assert(std::is_trivial_v<TProfile>,
              "the table is zeroed memory, as a record read from a file");

namespace {

#ifdef Q_OS_UNIX
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kTableBytes = sizeof(TProfile) * kMaxProfiles;
constexpr std::size_t kMappedBytes = (kTableBytes + kHugePage - 1) / kHugePage * kHugePage;

// The 15 MB table gets memory of its own, left to the kernel's zero pages until a profile is
// used, so that a start without data does not pay for it. It lies on whole huge pages where the
// system offers them: read into 4 KB pages, a full table takes a page fault on each of its 3600
// pages, and those faults are most of the time of loading it.
TProfile* mapTable() {
    void* area = ::mmap(nullptr, kMappedBytes + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned != start)
        ::munmap(area, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + kMappedBytes), start + kHugePage - aligned);
    // Only advice: without huge pages the table works the same, only slower to fill.
    ::madvise(reinterpret_cast<void*>(aligned), kMappedBytes, MADV_HUGEPAGE);
    return reinterpret_cast<TProfile*>(aligned);
}

void unmapTable(TProfile* table) {
    ::munmap(table, kMappedBytes);
}
#else
// Elsewhere zeroed memory from calloc, which the system also leaves untouched until used.
TProfile* mapTable() {
    void* table = std::calloc(kMaxProfiles, sizeof(TProfile));
    if (!table)
        throw std::bad_alloc();
    return static_cast<TProfile*>(table);
}

void unmapTable(TProfile* table) {
    std::free(table);
}
#endif

} // namespace

Store::Store() : m_profiles(mapTable()) {}

void Store::Free::operator()(TProfile* p) const {
    unmapTable(p);
}

TProfile& Store::Profiles(int k) {
    if (k < 1 || k > kMaxProfiles)
        throw std::out_of_range("profile index");
    return m_profiles[static_cast<size_t>(k - 1)];
}

const TProfile& Store::Profiles(int k) const {
    return const_cast<Store*>(this)->Profiles(k);
}

void Store::ClearProfile(int k) {
    TProfile& p = Profiles(k);
    p.Name.clear();
    p.MeasTime.clear();
    p.CycleLong = 0;
    p.MesCount = 0;
    for (int j = 1; j <= std::min(p.DataCount, kMaxRows); ++j) {
        TMeasurement& m = p.slot(j);
        m.Date.clear();
        m.Time.clear();
        m.CycleDay.clear();
        m.Temp.clear();
    }
    p.DataCount = 0;
}

void Store::startNewList() {
    ProfileList.CurrentName.assign(QStringLiteral("default"));
    ProfileList.CurrentIndex = 1;
    ProfileList.name(1).assign(QStringLiteral("default"));
    ProfileList.Count = 1;
}

void Store::clearAll() {
    std::memset(static_cast<void*>(m_profiles.get()), 0, sizeof(TProfile) * kMaxProfiles);
    std::memset(static_cast<void*>(&ProfileList), 0, sizeof ProfileList);
    CurrentProfile = 0;
    SaveMode = 0;
}

} // namespace luneta
