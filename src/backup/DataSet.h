#pragma once

#include "store/Store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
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
    friend CheckedData checkDataSet(const DataSet& data);
    DataSet m_data;
    std::unique_ptr<Store> m_store;
};

// Reads all three files as the program would and checks the notes database page by page.
// Throws InOutError naming what is wrong; nothing outside a scratch folder is touched.
CheckedData checkDataSet(const DataSet& data);

// Replaces the data folder's files by a checked set: the notes database is written beside its
// file first, then the data files are saved as a pair (all or nothing), then the database takes
// its place. On failure the folder's files are as they were (`current` puts back the data
// files should the last step fail, where it has them). Throws InOutError. The notes database is to
// be opened anew afterwards.
void replaceData(const CheckedData& copy, const DataSet& current, DataFiles& files,
                 const QString& databasePath);

} // namespace luneta
