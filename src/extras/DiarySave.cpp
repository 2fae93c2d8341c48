#include "extras/DiarySave.h"

#include "store/DataFiles.h"
#include "store/Store.h"

namespace luneta {

void saveDiary(DataFiles& files, ExtrasDatabase& extras, const Store& store,
               const std::optional<ShownExtras>& shown) {
    QStringList names;
    for (int k = 1; k <= store.ProfileList.Count; ++k)
        names << store.ProfileList.name(k).text();
    extras.stage(names, shown);
    try {
        files.save(store);
    } catch (...) {
        extras.rollback();
        throw;
    }
    extras.commit();
}

} // namespace luneta
