#pragma once

#include "store/Records.h"

#include <QString>
#include <memory>

// The profile table's part of creating, loading and deleting profiles. The main window saves
// and loads the data files around these steps.
namespace luneta {

class Store;

// Why no profile can be created under `name`, or an empty text. Names are compared as they are
// stored, in Windows-1251, exactly and case-sensitively.
QString newProfileFault(const TProfileList& list, const QString& name);

// Appends a profile named `name` and makes it the one to show.
void appendProfile(TProfileList& list, const QString& name);

// What undoRemoval needs to put the table back.
struct Removal {
    int index;
    TProfileList list;
    std::unique_ptr<TProfile> record;
};

// Removes profile d (2 to Count): the later records and names move one place down, the place
// freed at the end is emptied, and the profile to show stays the same one, at its new place,
// or becomes "default" when it is the one removed.
Removal removeProfile(Store& store, int d);
// Puts the table back as it was before removeProfile.
void undoRemoval(Store& store, const Removal& removal);

} // namespace luneta
