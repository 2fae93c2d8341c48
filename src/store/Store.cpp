#include "store/Store.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace luneta {

static_assert(std::is_trivial_v<TProfile>,
              "the table is zeroed memory, as a record read from a file");

// calloc leaves the 15 MB table to the kernel's zero pages until a profile is used, which keeps
// it off the start-up time.
Store::Store() : m_profiles(static_cast<TProfile*>(std::calloc(kMaxProfiles, sizeof(TProfile)))) {
    if (!m_profiles)
        throw std::bad_alloc();
}

void Store::Free::operator()(TProfile* p) const {
    std::free(p);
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
