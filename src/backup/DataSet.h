#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// The program's three files as one whole: what a copy holds, what a backup file carries and
// what a restore puts back. They belong together: the notes are keyed by the profiles' names
// and the diaries' dates.
namespace luneta {

struct DataSet {
    // "profile.dat", "save.dat", "luneta.db".
    static const QStringList& fileNames();

    QByteArray profileList;
    QByteArray records;
    QByteArray notes;

    // In the order of fileNames().
    QByteArray& file(int index);
    const QByteArray& file(int index) const;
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
// or, where allowed, left out (a null array).
// Throws InOutError.
enum class Missing { Refused, Allowed };
DataSet readCurrentData(const QString& dataFolder, Missing missing = Missing::Refused);

// The three files as they lie in a folder (a copy), byte for byte. Throws InOutError.
DataSet readDataSet(const QString& folder);

// Writes the files there are (not the null ones) into an existing folder, each flushed to the
// disk. Throws InOutError.
void writeDataSet(const DataSet& data, const QString& folder);

// A data set read completely and found sound.
class CheckedData {
public:
    const DataSet& data() const { return m_data; }

private:
    friend CheckedData checkDataSet(const DataSet& data, const QString& dataFolder);
    DataSet m_data;
};

// Reads all three files as the program would and checks the notes database page by page.
// Throws InOutError naming what is wrong; nothing outside a scratch folder is touched.
CheckedData checkDataSet(const DataSet& data, const QString& dataFolder);

// Replaces the data folder's files by a checked set, as one step for the next start. The set is
// first written whole into the copies folder; from its commit on, the folder's files, whatever
// they are (they are moved, never read), go aside into a copy of their own "перед
// восстановлением" and the set's files take their place. A restore cut short is completed by
// finishInterruptedRestore() once committed, and dropped before. `what` names the set in its
// messages ("копии от 28.11.2007"), `now` dates the copy of the replaced files. Returns that
// copy's name; empty when there was nothing to keep. Throws InOutError; a failure before the
// commit leaves the folder's files as they were. `afterStep`, when given, is called after every
// step that changes the disk: tests stop there as a kill would.
QString restoreData(const CheckedData& copy, const QString& dataFolder, const QString& what,
                    const QDateTime& now, const std::function<void()>& afterStep = {});

// Completes a committed restore cut short, or drops one that was not committed. Returns the
// text that tells her which, or an empty one when no restore was under way. Throws InOutError.
QString finishInterruptedRestore(const QString& dataFolder);

} // namespace luneta
