/*
 * Checks and applies edits to the 1-based profile table of at most 100 places. newProfileFault is
 * checked before appendProfile adds a name. removeProfile shifts the later records and names down,
 * empties the last place and returns a snapshot. undoRemoval uses that snapshot to shift the
 * records back up and restore the list.
 */
#include "store/ProfileCommands.h"

#include "platform/Cp1251.h"
#include "store/Store.h"

namespace luneta {

namespace {

const QString kDefault = QStringLiteral("default");

} // namespace

QString newProfileFault(const TProfileList& list, const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("Невведено имя профиля");
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Имя профиля не может содержать управляющие символы (перевод "
                                  "строки, табуляцию и т. п.).");
    // The name goes through Windows-1251 first, so its length counts stored bytes and the
    // duplicate check compares it as it will read back from the file.
    const QByteArray stored = toCp1251(name);
    if (stored.size() > ShortString<30>::capacity)
        return QStringLiteral("Слишком длинное имя профиля");
    const QString storedName = fromCp1251(stored);
    for (int k = 1; k <= list.Count; ++k)
        if (list.name(k).text() == storedName)
            return QStringLiteral("Такой профиль уже существует");
    if (list.Count >= kMaxProfiles)
        return QStringLiteral("Создано уже %1 профилей, больше создать нельзя. Удалите ненужный "
                              "профиль, чтобы создать новый.")
            .arg(kMaxProfiles);
    return {};
}

void appendProfile(TProfileList& list, const QString& name) {
    ++list.Count;
    list.CurrentName.assign(name);
    list.name(list.Count).assign(name);
    list.CurrentIndex = list.Count;
}

Removal removeProfile(Store& store, int d) {
    TProfileList& list = store.ProfileList;
    // Both the list and record d are copied before anything moves; the record, 148488 bytes, is
    // kept on the heap.
    Removal removal{d, list, std::make_unique<TProfile>(store.Profiles(d))};
    const bool shownRemoved = d == list.CurrentIndex;
    const int last = list.Count;
    for (int k = d + 1; k <= last; ++k) {
        store.Profiles(k - 1) = store.Profiles(k);
        list.name(k - 1) = list.name(k);
    }
    // Removing 2 while 4 is shown makes CurrentIndex 3, which after the shift holds that same
    // profile.
    if (d < list.CurrentIndex)
        --list.CurrentIndex;
    // A profile created in the freed place later must not find the diary of another.
    store.ClearProfile(last);
    list.name(last).clear();
    if (shownRemoved) {
        list.CurrentName.assign(kDefault);
        list.CurrentIndex = 1;
    } else {
        list.CurrentName = list.name(list.CurrentIndex);
    }
    --list.Count;
    return removal;
}

void undoRemoval(Store& store, const Removal& removal) {
    // removal.list.Count is the count before the removal, so the emptied last place is overwritten
    // and records index to Count-1 move back to index+1 to Count.
    for (int k = removal.list.Count; k > removal.index; --k)
        store.Profiles(k) = store.Profiles(k - 1);
    store.Profiles(removal.index) = *removal.record;
    store.ProfileList = removal.list;
}

} // namespace luneta
