#include "store/Store.h"

#include <cstring>
#include <stdexcept>

namespace luneta {

Store::Store() : m_profiles(new TProfile[kMaxProfiles]()) {}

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
