#pragma once

#include "backup/DataSet.h"
#include "extras/DiarySave.h"
#include "extras/ExtrasDatabase.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include <QDate>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace luneta::test {

// Saves, as the program does, the profile "default" with a row for each date (measured at
// 36,6) and `note` on the first one, into the data folder `folder`.
inline void saveData(const QString& folder, const QStringList& dates, const QString& note = {}) {
    auto store = std::make_unique<Store>();
    store->startNewList();
    store->CurrentProfile = 1;
    TProfile& p = store->Profiles(1);
    p.Name.assign(QStringLiteral("Маша"));
    p.CycleLong = 28;
    p.MeasTime.assign(QStringLiteral("07:30"));
    p.DataCount = static_cast<int>(dates.size());
    for (int j = 1; j <= p.DataCount; ++j) {
        p.slot(j).Date.assign(dates[j - 1]);
        p.slot(j).Temp.assign(QStringLiteral("36,6"));
    }
    ShownExtras shown{QStringLiteral("default"), {}};
    if (!note.isEmpty() && !dates.isEmpty())
        shown.extras.insert(QDate::fromString(dates.first(), QStringLiteral("dd.MM.yyyy")),
                            DayExtra{note, false});
    DataFiles files(folder);
    ExtrasDatabase extras(folder);
    ASSERT_EQ(extras.open(), QString());
    static_cast<void>(saveDiary(files, extras, *store, shown));
}

// The shown profile's rows and notes, read from a data folder as the program reads them.
struct ReadBack {
    QStringList dates;
    QString firstNote;
};

inline ReadBack readBack(const QString& folder) {
    auto store = std::make_unique<Store>();
    DataFiles files(folder);
    files.load(*store);
    ReadBack back;
    const TProfile& p = store->Profiles(store->CurrentProfile);
    for (int j = 1; j <= p.DataCount; ++j)
        back.dates << p.slot(j).Date.text();
    ExtrasDatabase extras(folder);
    EXPECT_EQ(extras.open(), QString());
    const DayExtras notes = extras.read(store->ProfileList.CurrentName.text());
    if (!notes.isEmpty())
        back.firstNote = notes.first().note;
    return back;
}

// The same of a data folder whose notes a running window holds: read through a copy of the files
// as they lie, which leaves the folder as it is.
inline ReadBack readBackLive(const QString& folder) {
    QTemporaryDir scratch;
    writeDataSet(readDataSet(folder), scratch.path());
    return readBack(scratch.path());
}

} // namespace luneta::test
