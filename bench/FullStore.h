/*
 * Fills a store with the largest data the benchmarks use: kMaxProfiles profiles, each with
 * kMaxRows diary rows, a 28-day cycle and kMaxMesDates start dates, all alike except for their
 * names and row numbers. DataFilesBench.cpp, NotesFolder.h, FillStore.cpp and LoadPairs.cpp call
 * fillStore before saving.
 */
#pragma once

#include "store/Store.h"

#include <QDate>

namespace luneta {

// 100 profiles, each with a full diary of 366 days and 50 start dates.
inline void fillStore(Store& store) {
    store.startNewList();
    store.ProfileList.Count = kMaxProfiles;
    // Profiles and rows are numbered from 1, as name(k), Profiles(k) and slot(j) take them, while
    // MesDates is indexed from 0.
    for (int k = 1; k <= kMaxProfiles; ++k) {
        store.ProfileList.name(k).assign(QStringLiteral("Профиль %1").arg(k));
        TProfile& p = store.Profiles(k);
        p.Name.assign(QStringLiteral("Анна"));
        p.CycleLong = 28;
        p.MeasTime.assign(QStringLiteral("07:30"));
        p.DataCount = kMaxRows;
        for (int j = 1; j <= kMaxRows; ++j) {
            // With j starting at 1, the first row is dated 02.01.2007, one day after the base
            // date.
            p.slot(j).Date.assign(QDate(2007, 1, 1).addDays(j).toString(u"dd.MM.yyyy"));
            p.slot(j).Time.assign(QStringLiteral("07:30"));
            // The cycle day runs 1 to 28: j=1 gives 2, j=27 gives 28, j=28 gives 1.
            p.slot(j).CycleDay.assign(QString::number(j % 28 + 1));
            p.slot(j).Temp.assign(QStringLiteral("36,6"));
        }
        // Every start date has the same text, so only the count and the bytes written matter.
        p.MesCount = kMaxMesDates;
        for (int i = 0; i < kMaxMesDates; ++i)
            p.MesDates[i].assign(QStringLiteral("01.09.2007"));
    }
}

} // namespace luneta
