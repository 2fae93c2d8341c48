/*
 * Saves the data files and the day extras. The extras are staged, then the files are saved, then
 * the extras are committed. A failed extras part comes back as notice text rather than an
 * exception. When the extras file has been refused, a second stage moves it aside and starts a new
 * one with the shown profile's extras.
 */
#include "extras/DiarySave.h"

#include "platform/Errors.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include <QDir>

namespace luneta {

namespace {

// Once the files are saved: keeps a damaged database aside and starts a new one with this save's
// extras. Returns what the user is told.
QString afterFailedExtras(ExtrasDatabase& extras, const QStringList& names,
                          const std::optional<ShownExtras>& shown, const QString& failure) {
    // Ends a failure message with a full stop unless it has one, since it sits inside a longer
    // sentence.
    const auto sentence = [](const QString& text) {
        return text.endsWith(u'.') ? text : text + u'.';
    };
    const QString unsaved =
        QStringLiteral("Данные сохранены, но заметки и отметки «нарушено» не сохранены. %1");
    // When refused() is false the file is left as it was and only the failure is told. Otherwise
    // the second stage below moves the file aside and commits a fresh one.
    if (!extras.refused())
        return unsaved.arg(sentence(failure));
    try {
        extras.stage(names, shown);
        extras.commit();
    } catch (const InOutError& error) {
        return unsaved.arg(sentence(error.message()));
    }
    return QStringLiteral("Данные сохранены. %1 Файл заметок сохранён под именем «%2»; начат "
                          "новый файл заметок с заметками и отметками «нарушено» показанного "
                          "профиля.")
        .arg(sentence(failure), QDir::toNativeSeparators(extras.keptAside()));
}

} // namespace

QString saveDiary(DataFiles& files, ExtrasDatabase& extras, const Store& store,
                  const std::optional<ShownExtras>& shown) {
    QStringList names;
    // Profiles are numbered from 1 to Count. The list lets staging drop rows of profiles no longer
    // listed.
    for (int k = 1; k <= store.ProfileList.Count; ++k)
        names << store.ProfileList.name(k).text();
    QString failure;
    // A staging failure is kept rather than thrown, so the data files are saved all the same.
    try {
        extras.stage(names, shown);
    } catch (const InOutError& error) {
        failure = error.message();
    }
    try {
        files.save(store);
    } catch (...) {
        extras.rollback();
        throw;
    }
    // Commits only when staging succeeded; a failed commit takes the same notice path as a failed
    // stage.
    if (failure.isEmpty()) {
        try {
            extras.commit();
        } catch (const InOutError& error) {
            failure = error.message();
        }
    }
    const QString notice =
        failure.isEmpty() ? QString() : afterFailedExtras(extras, names, shown, failure);
    return notice;
}

} // namespace luneta
