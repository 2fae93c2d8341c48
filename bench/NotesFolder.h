#pragma once

// A data folder of 100 full profiles with a note on every row of every profile, every fifth row
// marked "нарушено", and on demand every observation of a day on every row, saved as the program
// saves.
#include "FullStore.h"
#include "extras/DiarySave.h"
#include "store/DataFiles.h"

#include <QTemporaryDir>

namespace luneta {

enum class Observed { No, Yes };

// The bleeding, the mucus and the test one step on, each through all its recorded values;
// intimacy stays.
inline DayObservations changedObservations(const DayObservations& seen) {
    return {static_cast<Bleeding>((static_cast<int>(seen.bleeding) + 1) % 5),
            static_cast<Mucus>((static_cast<int>(seen.mucus) + 1) % 5),
            seen.ovulationTest == OvulationTest::Positive ? OvulationTest::Negative
                                                          : OvulationTest::Positive,
            seen.intimacy};
}

// Every row of a profile with a note, every fifth one marked; with `observed`, every row has
// a bleeding, a mucus, a test and intimacy recorded.
inline ShownExtras notesOf(const Store& store, int k, Observed observed = Observed::No) {
    ShownExtras shown{store.ProfileList.name(k).text(), {}};
    const TProfile& p = store.Profiles(k);
    for (int j = 1; j <= p.DataCount; ++j) {
        DayExtra extra{QStringLiteral("поздно легла, насморк %1").arg(j), j % 5 == 0};
        if (observed == Observed::Yes)
            extra.observations = {static_cast<Bleeding>(j % 5), static_cast<Mucus>(j % 5),
                                  j % 2 ? OvulationTest::Positive : OvulationTest::Negative, true};
        shown.extras.insert(QDate::fromString(p.slot(j).Date.text(), u"dd.MM.yyyy"), extra);
    }
    return shown;
}

struct NotesFolder {
    QTemporaryDir dir;
    Store store;
    DataFiles files{dir.path()};
    ExtrasDatabase extras{dir.path()};

    explicit NotesFolder(Observed observed = Observed::No) {
        fillStore(store);
        extras.open();
        for (int k = 1; k <= kMaxProfiles; ++k) {
            store.ProfileList.CurrentIndex = k;
            store.CurrentProfile = k;
            if (const QString notice = saveDiary(files, extras, store, notesOf(store, k, observed));
                !notice.isEmpty())
                qFatal("%s", qPrintable(notice));
        }
        store.ProfileList.CurrentIndex = 1;
        store.CurrentProfile = 1;
    }
};

} // namespace luneta
