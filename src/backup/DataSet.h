#pragma once

#include "store/Store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The program's three files as one whole: what a copy holds, what a backup file carries and
// what a restore puts back. They belong together: the notes are keyed by the profiles' names
// and the diaries' dates.
namespace luneta {

class DataFiles;

struct DataSet {
    // "profile.dat", "save.dat", "luneta.db".
    static const QStringList& fileNames();

    QByteArray profileList;
    QByteArray records;
    QByteArray notes;

    // In the order of fileNames().
    QByteArray& file(int index);
    const QByteArray& file(int index) const;
    bool isEmpty() const { return profileList.isNull() && records.isNull() && notes.isNull(); }
};

// Work under way, a copy being written or removed or the notes being read out or checked, goes
// into a hidden folder ".в работе-…" of the data folder's copies folder, never into the system's
// temporary folder: the notes are hers, and a process killed on the way must not leave them where
// nothing cleans up. Throws InOutError.
QTemporaryDir unfinishedFolder(const QString& dataFolder);
// Removes what such folders hold and the folders, where a killed process left them; a folder that
// holds anything but files is left. Never throws: the next time tries again.
void removeUnfinished(const QString& dataFolder);
// Whether a name of the copies folder is such a folder's.
bool isUnfinished(const QString& name);

// The data folder's files as they are now; the notes database through SQLite's backup API, so
// that a write under way is either wholly in the copy or not at all. A missing file is refused,
// or, where allowed, left out (a null array): before a restore there may be nothing to keep.
// Throws InOutError.
enum class Missing { Refused, Allowed };
DataSet readCurrentData(const QString& dataFolder, Missing missing = Missing::Refused);

// The three files as they lie in a folder (a copy), byte for byte. Throws InOutError.
DataSet readDataSet(const QString& folder);

// Writes the files there are (not the null ones) into an existing folder, each flushed to the
// disk. Throws InOutError.
void writeDataSet(const DataSet& data, const QString& folder);

// A data set read completely and found sound: its records as the program reads them.
class CheckedData {
public:
    const DataSet& data() const { return m_data; }
    const Store& store() const { return *m_store; }

private:
    friend CheckedData checkDataSet(const DataSet& data, const QString& dataFolder);
    DataSet m_data;
    std::unique_ptr<Store> m_store;
};

// Reads all three files as the program would and checks the notes database page by page.
// Throws InOutError naming what is wrong; nothing outside a scratch folder is touched.
CheckedData checkDataSet(const DataSet& data, const QString& dataFolder);

// Replaces the data folder's files by a checked set: the notes database is written beside its
// file first, then the data files are saved as a pair (all or nothing), then the database takes
// its place. On failure the folder's files are as they were (`current` puts back the data
// files should the last step fail, where it has them). Throws InOutError. The notes database is to
// be opened anew afterwards.
void replaceData(const CheckedData& copy, const DataSet& current, DataFiles& files,
                 const QString& databasePath);

} // namespace luneta
