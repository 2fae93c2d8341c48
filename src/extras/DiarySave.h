#pragma once

#include "extras/ExtrasDatabase.h"

#include <QString>
#include <optional>

namespace luneta {

class DataFiles;
class Store;

// One save of the data files and the day extras. The extras are staged first, then the files
// are replaced, and only then are the extras committed. A crash in between leaves the new files
// with the old extras: a note saved before is never lost, only the notes of the save that did not
// finish. `shown` is the shown profile's working copy of extras, or none when that copy is
// dropped.
//
// The database never stops the data files: when its part fails, the files are saved all the
// same. A file found damaged is then kept aside under a free name and a new one takes `shown`
// (the other profiles' extras stay in the file kept aside); a sound one is left as it was.
// Returns the message that says so, or an empty text when everything was saved. Throws
// InOutError when the data files cannot be saved; the extras then stay as they were.
[[nodiscard]] QString saveDiary(DataFiles& files, ExtrasDatabase& extras, const Store& store,
                                const std::optional<ShownExtras>& shown);

} // namespace luneta
