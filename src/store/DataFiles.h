#pragma once

#include <QString>

namespace luneta {

class Store;

// "profile.dat" (the profile list) and "save.dat" (one record per profile) in one folder,
// fixed when the program starts so that a file dialog changing the current directory does not
// move them.
class DataFiles {
public:
    explicit DataFiles(const QString& folder);

    QString profilePath() const;
    QString savePath() const;

    // Fills the profile list and records 1 to Count from the files, or starts a new list with
    // "default" when there is no profile list. Returns whether "save.dat" was there to read.
    // Damaged or unreadable files are refused with InOutError: the files stay untouched, the
    // store is left in the first-start state and the next save keeps the refused files as
    // backups.
    bool load(Store& store);

    // Replaces both files with records 1 to Count and the profile list. Either both files are
    // replaced or, on failure (InOutError), both stay as they were.
    void save(const Store& store);

private:
    QString m_folder;
    bool m_keepRefusedFiles = false;
};

} // namespace luneta
