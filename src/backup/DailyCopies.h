#pragma once

#include "backup/DataSet.h"
#include "platform/DetailedError.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The copies the program keeps of its own files in "Резервные копии" in the data folder: one a
// day, made at the day's first save, one before every restore, and the version of the files that
// loses when another program has changed them. A copy is a folder named for its day
// ("ГГГГ-ММ-ДД"; the others add the time, and the last what they hold) holding the three files.
namespace luneta {

struct BackupCopy {
    QString name;
    QDate date;
    // A copy made before a restore, or of a version of the files that lost to another, has a
    // time; the latter also says what it holds.
    QTime time;
    QString label;
};

// What a copy holds, read from its profile list and one record, enough to tell copies apart.
struct CopyOverview {
    bool readable = false;
    // No diary at all: the copy of a folder that had no "save.dat".
    bool empty = false;
    int profiles = 0;
    // The rows of the profile asked about; -1 when the copy does not have it.
    int rows = -1;
};

// The copies that go when the copies `names` are there on `today`: the copies of the 14
// latest days that have one are kept, and the first copy of each month for a year. A name not
// made by the program, and a copy of a later day than today, is never among them.
QStringList copiesToRemove(const QStringList& names, QDate today);

// The copy's date and time from its folder name; an invalid date for a name not made by the
// program.
BackupCopy copyNamed(const QString& name);

class DailyCopies {
public:
    static const QString kFolderName;

    explicit DailyCopies(const QString& dataFolder);

    QString folder() const;

    // After a successful save: today's copy if there is none yet, then the copies that are no
    // longer kept go. A failure never touches the save; it is told once a day: the failure to
    // show, or none.
    std::optional<DetailedError> afterSave(QDate today);

    // Makes a copy of the data folder's files as they are now under the name of `now`'s day,
    // with the time when `withTime`; returns its name. A copy is written whole in a folder of
    // its own and only then given its name. Throws InOutError.
    QString makeCopy(const QDateTime& now, bool withTime);
    // The same from data already read; a `label` says what the copy holds, after the time.
    QString keepCopy(const DataSet& data, const QDateTime& now, bool withTime,
                     const QString& label = {});
    // Makes a whole folder of the copies folder a copy of `now`, with its time, under a free
    // name; returns the name. Throws InOutError.
    QString adopt(const QString& folder, const QDateTime& now, const QString& label = {});

    // The copies there are, the latest first.
    QList<BackupCopy> copies() const;
    DataSet read(const QString& name) const;
    CopyOverview overview(const QString& name, const QString& profile) const;

    // Removes the copies that are no longer kept; a folder that holds anything but the
    // program's files is left. Throws InOutError.
    void prune(QDate today);

private:
    QString m_dataFolder;
    QDate m_toldOfFailure;
};

} // namespace luneta
