#pragma once

#include "extras/ExtrasDatabase.h"

#include <optional>

namespace luneta {

class DataFiles;
class Store;

// One save of the data files and the day extras. The extras are staged first, so a database
// that cannot be written fails before the files change; then the files are replaced, and only
// then are the extras committed. A crash in between leaves the new files with the old extras:
// a note saved before is never lost, only the notes of the save that did not finish. `shown`
// is the shown profile's working copy of extras, or none when that copy is dropped.
void saveDiary(DataFiles& files, ExtrasDatabase& extras, const Store& store,
               const std::optional<ShownExtras>& shown);

} // namespace luneta
