#pragma once

// A data folder of 100 full profiles with a note on every row of every profile, every fifth row
// marked "нарушено", saved as the program saves.
#include "FullStore.h"
#include "extras/DiarySave.h"
#include "store/DataFiles.h"

#include <QTemporaryDir>

namespace luneta {

// Every row of a profile with a note, every fifth one marked.
inline ShownExtras notesOf(const Store& store, int k) {
    ShownExtras shown{store.ProfileList.name(k).text(), {}};
    const TProfile& p = store.Profiles(k);
    for (int j = 1; j <= p.DataCount; ++j)
        shown.extras.insert(
            QDate::fromString(p.slot(j).Date.text(), u"dd.MM.yyyy"),
            DayExtra{QStringLiteral("поздно легла, насморк %1").arg(j), j % 5 == 0});
    return shown;
}

struct NotesFolder {
    QTemporaryDir dir;
    Store store;
    DataFiles files{dir.path()};
    ExtrasDatabase extras{dir.path()};

    NotesFolder() {
        fillStore(store);
        extras.open();
        for (int k = 1; k <= kMaxProfiles; ++k) {
            store.ProfileList.CurrentIndex = k;
            store.CurrentProfile = k;
            if (const QString notice = saveDiary(files, extras, store, notesOf(store, k));
                !notice.isEmpty())
                qFatal("%s", qPrintable(notice));
        }
        store.ProfileList.CurrentIndex = 1;
        store.CurrentProfile = 1;
    }
};

} // namespace luneta
