#pragma once

#include "results/CycleTables.h"
#include "store/Records.h"

#include <QString>
#include <array>
#include <memory>

namespace luneta {

// The scratch table of the diary's date sort: row r (1 to 366) holds in cells 1 to 5 the day
// number of data row r as text, then its time, cycle day, temperature and note.
using TRowTable = std::array<std::array<QString, 6>, kMaxRows + 1>;

// The whole data model of the running program: one object, created once and handed to both
// windows. Profiles are addressed by index 1 to 100.
class Store {
public:
    Store();

    TProfile& Profiles(int k);
    const TProfile& Profiles(int k) const;
    // Record k of the table as one block of bytes, for the data files.
    TProfile* records() { return m_profiles.get(); }
    const TProfile* records() const { return m_profiles.get(); }

    // Empties record k; its reminder settings stay for a profile created there later.
    void ClearProfile(int k);
    // The state of a first start, in memory only: the list with the one profile "default".
    void startNewList();
    // Everything back to zero, as at process start.
    void clearAll();

    TProfileList ProfileList{};
    int CurrentProfile = 0;
    int SaveMode = 0; // 3 makes the next save quiet
    TRowTable RowTable;
    // The cycles of the last results preparation.
    CycleTable CycleTables;
    int CycleCount = 0;

private:
    struct Free {
        void operator()(TProfile* p) const;
    };
    std::unique_ptr<TProfile[], Free> m_profiles;
};

} // namespace luneta
