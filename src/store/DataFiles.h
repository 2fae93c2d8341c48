#pragma once

#include "store/FolderChanges.h"

#include <QHash>
#include <QString>

namespace luneta {

class Store;

// "profile.dat" (the profile list) and "save.dat" (one record per profile) in one folder,
// fixed when the program starts so that a file dialog changing the current directory does not
// move them.
//
// The pair changes together: a save writes both new files beside the old ones, flushes them to
// the disk, then creates a commit mark; from the mark on, the new files replace the old ones,
// and a save cut short there (a crash, a power cut) is completed by the next load or save. A
// save stopped before the mark leaves the old pair. No step replaces or deletes a backup.
class DataFiles {
public:
    explicit DataFiles(const QString& folder);

    // The folder the files are in, absolute.
    QString folder() const { return m_folder; }
    QString profilePath() const;
    QString savePath() const;

    // Fills the profile list and records 1 to Count from the files, or starts a new list with
    // "default" when there is no profile list (a "save.dat" found then is kept as a backup).
    // Returns whether "save.dat" was there to read. Damaged or unreadable files are refused with
    // InOutError: the files stay untouched, the store is left in the first-start state and the
    // next save keeps the refused files as backups.
    bool load(Store& store);

    // What the last load has to tell although it succeeded: the backups it found where the data
    // files were missing. Empty otherwise.
    QString notice() const { return m_notice; }

    // Each data file, by name, in the version the last load read or the last save wrote: a sync
    // tool may replace a file while it is read, and its name then holds another version.
    const QHash<QString, FileIdentity>& versions() const { return m_versions; }

    // Whether the two files as they lie now come from different saves: "profile.dat" lists
    // another number of profiles than "save.dat" holds records, as while a sync tool has brought
    // one of them and not yet the other. A list that cannot be read says nothing of it: the load
    // finds it damaged.
    bool fromDifferentSaves() const;

    // Replaces both files with records 1 to Count and the profile list. Either both files are
    // replaced or, on failure (InOutError), both stay as they were.
    void save(const Store& store);

    // Puts a committed save's new files in place, or drops an uncommitted save's. Throws
    // InOutError.
    void finishInterruptedSave();

private:
    QString pendingPath(const QString& dataPath) const;
    QString commitMarkPath() const;
    void writePair(const Store& store);

    QString m_folder;
    bool m_keepRefusedFiles = false;
    QString m_notice;
    QHash<QString, FileIdentity> m_versions;
};

} // namespace luneta
